// engine/net/http.h: the front door of engine/net: one HTTP GET, answered on the main thread.
#pragma once

#include "engine/net/http_client.h"
