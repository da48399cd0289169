// engine/audio/audio.h: the front door of engine/audio: clips, sources, the world's AudioSystem.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"

namespace engine {

// The current world's audio system, made on first use (on the null back end).
AudioSystem& Audio();

}  // namespace engine
