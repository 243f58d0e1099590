/*
 * Turns argv into an AppOptions in two stages. CLI11 first writes flags and plain strings straight
 * into the caller's struct, while numbers and the on/off choices land in local strings. Those are
 * then converted and range-checked by hand, one option after another, and the first fault ends the
 * parse with a message quoting the option and its value. Because the struct is filled in place, an
 * Error can leave it half written, so the status has to be looked at before the options are used.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "app/Version.h"
#include "engine/platform/AssetDir.h"
#include "game/core/GameConstantsLocal.h"
#include "game/mission/MissionModeNames.h"

namespace app {

namespace {
// Digits only, so signs, spaces and an empty string are refused. The cap of 19 digits keeps
// std::stoull from throwing: 9999999999999999999 still fits in 64 bits, while 20 digits may not.
std::optional<unsigned long long> wholeNumber(const std::string& s) {
    if (s.empty() || s.size() > 19 || s.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoull(s);
}

// The longest run anyone could want (about 500 years of frames at 60 per second), far below
// where a count would wrap.
constexpr unsigned long long kMostFrames = 1'000'000'000'000ull;

// The character filter keeps out what strtod would otherwise accept: signs, exponents such as
// "1e3", hex, "inf" and "nan". The end check catches "1.2.3", where strtod stops after 1.2.
std::optional<double> positiveSeconds(const std::string& s) {
    if (s.empty() || s.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !(v > 0.0) || v > 1e9) return std::nullopt;
    return v;
}
}  // namespace

ParseResult parseCommandLine(int argc, const char* const* argv, AppOptions& o) {
    CLI::App cli{"Ridgeline Strike: a commando mission shooter", "ridgeline"};
    cli.add_flag("--headless", o.headless,
                 "No window, no sound; fixed frame time, as fast as it can");
    bool version = false;
    cli.add_flag("--version", version, "Print the version and exit");
    auto* dataDirOpt = cli.add_option("--data-dir", o.dataDir, "Where progress.db lives");
    cli.add_option("--assets", o.assetsDir,
                   std::string("The game's data directory (default: found beside the executable; "
                               "also ") +
                       engine::AssetDir::kEnvironmentVariable + ")");
    cli.add_option("--scene", o.scene, "Start in that scene instead of the splash");
    // Taken as text so that a malformed number gets the messages below, with the accepted range in
    // them, instead of CLI11's conversion error.
    std::string seed, frames, seconds;
    auto* seedOpt = cli.add_option("--seed", seed, "Random seed (0 to 4294967295)");
    auto* framesOpt = cli.add_option("--frames", frames, "Stop after N frames");
    auto* secondsOpt = cli.add_option("--seconds", seconds, "Stop after S seconds of game time");
    cli.add_flag("--until-outcome", o.untilOutcome,
                 "Stop as soon as the mission or scene is won (exit code 0) or failed (3); "
                 "4 when the run ends first");
    cli.add_option("--input", o.inputFile, "Scripted input file");
    cli.add_option("--report", o.reportFile, "JSON report at exit (FILE or - for stdout)");
    cli.add_option("--log", o.logFile, "Write the debug log to FILE");
    std::string autoplay, level;
    // With expected(0, 1) a bare --autoplay is valid and leaves the string empty, so the option's
    // count, not its text, tells whether a bot was asked for.
    auto* autoplayOpt =
        cli.add_option("--autoplay", autoplay,
                       "A bot plays through the same input path as a person (idle: it only "
                       "confirms the objective)")
            ->expected(0, 1);
    cli.add_option("--mode", o.mode, "Start a mission: day|night|rescue|commando-night|airstrike");
    auto* levelOpt = cli.add_option("--level", level, "The mission's level (with --mode)");
    cli.add_option("--ads", o.ads, "Ad backend: sandbox|none")
        ->check(CLI::IsMember({"sandbox", "none"}));
    cli.add_option("--screenshot", o.screenshotFile, "Windowed: save the last frame as PNG");
    auto* fullscreenOpt =
        cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
    std::string vsync = "on";
    auto* vsyncOpt = cli.add_option("--vsync", vsync, "Wait for the display: on|off")
                         ->check(CLI::IsMember({"on", "off"}));
    cli.add_flag("--gles", o.gles, "Draw with OpenGL ES 3.0 instead of OpenGL 3.3");
    std::string shadows = "auto";
    auto* shadowsOpt = cli.add_option("--shadows", shadows, "Sun shadows: auto|on|off (auto: on)")
                           ->check(CLI::IsMember({"auto", "on", "off"}));
    std::string sensitivity;
    auto* sensitivityOpt =
        cli.add_option("--mouse-sensitivity", sensitivity,
                       "Degrees of look per pixel of mouse travel (0.001 to 10)");
    auto* invertOpt = cli.add_flag("--invert-look", o.invertLook, "Mouse up looks down");
    cli.add_flag("--mouse-touch", o.mouseActsAsTouch, "The left mouse button acts as a finger");
    // CallForHelp derives from ParseError, so it must be caught first; the other way round --help
    // would come back as an error.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {ParseResult::Status::ExitOk, cli.help()};
    } catch (const CLI::ParseError& e) {
        return {ParseResult::Status::Error, std::string("ridgeline: ") + e.what()};
    }
    // Answered before the checks below, so "--version --seed x" still prints the version.
    if (version) return {ParseResult::Status::ExitOk, versionLine() + "\n"};
    o.vsync = vsync == "on";
    // Counts rather than values: "--vsync on" equals the default but must still win over the
    // settings file. The order has to follow the fields of AppOptions::Given; all are bools, so
    // the compiler would not notice a swap.
    o.given = {fullscreenOpt->count() > 0, vsyncOpt->count() > 0, shadowsOpt->count() > 0,
               sensitivityOpt->count() > 0, invertOpt->count() > 0};
    o.shadows = shadows == "on"    ? AppOptions::Shadows::On
                : shadows == "off" ? AppOptions::Shadows::Off
                                   : AppOptions::Shadows::Auto;
    // `expected` completes the sentence "... is not", so callers pass a phrase such as "a folder".
    auto bad = [](const std::string& option, const std::string& value, const char* expected) {
        return ParseResult{ParseResult::Status::Error,
                           "ridgeline: " + option + ": \"" + value + "\" is not " + expected};
    };
    if (seedOpt->count()) {
        const auto v = wholeNumber(seed);
        // Checked before the narrowing cast, which would turn 4294967296 into 0.
        if (!v || *v > 0xFFFFFFFFull)
            return bad("--seed", seed, "a whole number from 0 to 4294967295");
        o.seed = static_cast<std::uint32_t>(*v);
        // Lets an explicit --seed 0 be told apart from no seed at all.
        o.seedGiven = true;
    }
    if (framesOpt->count()) {
        const auto v = wholeNumber(frames);
        // Zero is refused because GameApp::shouldStop() would already be true before the first
        // frame.
        if (!v || *v == 0 || *v > kMostFrames)
            return bad("--frames", frames, "a positive whole number up to 1000000000000");
        o.frames = static_cast<long long>(*v);
    }
    if (autoplayOpt->count()) {
        if (!autoplay.empty() && autoplay != "idle" && autoplay != "touch")
            return bad("--autoplay", autoplay, "empty, idle or touch");
        o.autoplay = true;
        o.autoplayIdle = autoplay == "idle";
        o.autoplayTouch = autoplay == "touch";
    }
    if (!o.mode.empty() || levelOpt->count()) {
        if (o.mode.empty()) return bad("--level", level, "usable without --mode");
        const auto mode = game::modeFromName(o.mode);
        if (!mode)
            return bad("--mode", o.mode, "one of day, night, rescue, commando-night, airstrike");
        // Without --level the mission plays the level the game holds at launch.
        if (levelOpt->count()) {
            // The upper limit depends on the mode, so the mode's name has to be resolved before
            // the level can be judged.
            const int count = game::GameConstantsLocal::levelCount(*mode);
            const auto v = wholeNumber(level);
            if (!v || *v < 1 || *v > static_cast<unsigned long long>(count))
                return bad(
                    "--level", level,
                    ("a level of " + o.mode + " (1 to " + std::to_string(count) + ")").c_str());
            o.level = static_cast<int>(*v);
        }
    }
    // An empty folder name would quietly mean the player's own progress file.
    if (dataDirOpt->count() && o.dataDir.empty()) return bad("--data-dir", o.dataDir, "a folder");
    if (sensitivityOpt->count()) {
        // Parsed here: a range check alone lets "nan" through, as nothing compares below it.
        char* end = nullptr;
        const float v = std::strtof(sensitivity.c_str(), &end);
        // The end check refuses trailing text such as "0.2x", and isfinite refuses nan as well as
        // the infinity strtof returns on overflow.
        if (sensitivity.empty() || end != sensitivity.c_str() + sensitivity.size() ||
            !std::isfinite(v) || v < 0.001f || v > 10.0f)
            return bad("--mouse-sensitivity", sensitivity, "a number from 0.001 to 10");
        o.mouseSensitivity = v;
    }
    if (secondsOpt->count()) {
        const auto v = positiveSeconds(seconds);
        if (!v) return bad("--seconds", seconds, "a positive number of seconds");
        o.seconds = *v;
    }
    // A default ParseResult has status Run and no message: the game may start.
    return {};
}

}  // namespace app
