// The bulwark executable: the windowed game, or the same game headless with a fixed step.
#include <cstdlib>

#include "app/app.h"
#include "app/app_options.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
    app::AppOptions options;
    if (auto code = app::ParseOptions(argc, argv, options)) return *code;
    engine::Log::SetLevel(options.logLevel);
    return app::RunApp(options);
}
