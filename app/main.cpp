#include <cstdlib>
#include <iostream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/LargeBlocks.h"
#include "engine/core/OneLine.h"

namespace {
// glibc gives every thread that allocates a heap of its own, up to eight a core, and each keeps
// what its thread freed: the renderer's threads and the workers that bake fonts and sounds at
// start left about 4 MiB resident that way. Two heaps cost no frame time here. A value in the
// environment wins.
void shareHeapsBetweenThreads() {
#if defined(__GLIBC__)
    if (!std::getenv("MALLOC_ARENA_MAX")) mallopt(M_ARENA_MAX, 2);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    shareHeapsBetweenThreads();
    app::AppOptions options;
    const auto parsed = app::parseCommandLine(argc, argv, options);
    // A window that opens on the splash maps and drops many large blocks before its first frame
    // (the GL driver, its shader cache, the fonts): it keeps glibc's own rising threshold until
    // that frame is up. A run that builds a mission first sets it now, for the mission's sake.
    if (options.headless || !options.startsOnSplash()) app::keepLargeBlocksMapped();
    if (parsed.status == app::ParseResult::Status::ExitOk) {
        std::cout << parsed.message;
        return 0;
    }
    if (parsed.status == app::ParseResult::Status::Error) {
        std::cerr << engine::oneLine(parsed.message) << '\n';
        return 2;
    }
    app::GameApp game(std::move(options));
    if (!game.setUp()) return 2;
    return game.run();
}
