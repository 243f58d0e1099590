#include <iostream>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/OneLine.h"

int main(int argc, char** argv) {
    app::AppOptions options;
    const auto parsed = app::parseCommandLine(argc, argv, options);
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
