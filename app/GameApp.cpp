#include "app/GameApp.h"

#include <fstream>
#include <iostream>
#include <memory>

#include "app/Report.h"
#include "app/WindowedLoop.h"
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/OneLine.h"
#include "engine/openal/OpenAlAudioBackend.h"
#include "engine/platform/AssetDir.h"
#include "engine/store/DataDir.h"
#include "engine/store/SqliteProgressStore.h"
#include "game/ads/AdsSetup.h"
#include "game/art/ArtLibrary.h"
#include "game/bot/AutoPlay.h"
#include "game/bot/LevelAutoPlay.h"
#include "game/bot/MissionAutoPlay.h"
#include "game/bot/TouchBot.h"
#include "game/core/GameSounds.h"
#include "game/core/GunCatalogue.h"
#include "game/core/SceneNames.h"
#include "game/core/SharedGameState.h"
#include "game/hud/UnsavedProgressNotice.h"
#include "game/mission/MissionContent.h"
#include "game/mission/MissionModeNames.h"
#include "game/scenes/GameScenes.h"
#include "game/settings/SettingsService.h"

namespace app {

namespace {
// Faults are one line each on stderr, whatever the file or option they quote holds.
void sayFault(const std::string& text) {
    std::cerr << "ridgeline: " << engine::oneLine(text) << '\n';
}
}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}
GameApp::~GameApp() = default;

bool GameApp::setUp() {
    engine::EngineSetup setup;
    if (options_.seedGiven) setup.seed = options_.seed;
    setup.platform = std::make_unique<engine::Platform>(
        options_.headless ? engine::Platform::UrlMode::Record
                          : engine::Platform::UrlMode::OpenWithDesktop);
    // Headless runs stay silent and never open a sound device. A window opens meanwhile.
    if (!options_.headless)
        setup.audio = std::make_unique<engine::DeferredAudioBackend>(
            [] { return engine::OpenAlAudioBackend::open(); });
    engine_ = std::make_unique<engine::Engine>(std::move(setup));
    engine_->log().setEchoToStderr(true);

    if (!options_.logFile.empty() && !engine_->log().openFile(options_.logFile)) {
        sayFault("cannot write the log file " + options_.logFile);
        return false;
    }
    if (!options_.inputFile.empty()) {
        std::string error;
        script_ = engine::InputScript::load(options_.inputFile, error);
        if (!script_) {
            sayFault(error);
            return false;
        }
    }
    if (!openStore()) return false;
    loadSettings();
    if (!findAssets()) return false;
    startContentLoad();
    // Only the splash needs none of it: a window comes up while it is read and takes it after
    // its first frame. Everything else waits for it here.
    if ((options_.headless || !options_.startsOnSplash()) && !contentServed()) return false;
    // The art is made piece by piece as the screens first ask for it.
    game::art::ArtLibrary::keepIn(*engine_, std::make_unique<game::art::ArtLibrary>());
    game::addGameSounds(engine_->audio());
    game::registerGameScenes(engine_->scenes());
    const auto ads = game::parseAdBackend(options_.ads).value_or(game::AdBackendKind::Sandbox);
    game::installAds(*engine_, game::makeAdBackend(ads, options_.headless));
    game::showUnsavedProgressNotice(*engine_);
    if (options_.autoplay) game::bot::AutoPlay::install(*engine_);
    if (options_.autoplay) game::bot::MissionAutoPlay::install(*engine_, options_.autoplayIdle);
    if (options_.autoplay && !options_.autoplayIdle) game::bot::LevelAutoPlay::install(*engine_);
    if (options_.autoplayTouch) game::bot::TouchBot::install(*engine_);
    return startScene();
}

// What the game's files hold, read off the main thread while a window opens.
struct GameApp::LoadedContent {
    game::GunCatalogue::Loaded guns;
    game::MissionContent::Loaded levels;
};

void GameApp::startContentLoad() {
    const auto load = [] {
        return std::make_unique<LoadedContent>(
            LoadedContent{game::GunCatalogue::loadFile(game::GunCatalogue::standardPath()),
                          game::MissionContent::load(game::MissionContent::standardDir())});
    };
    content_ = std::async(options_.headless ? std::launch::deferred : std::launch::async, load);
}

// The armoury and the mission both need the gun catalogue; a broken one stops the game with
// the file and the fault named, rather than leaving screens without guns. So do the level
// files: a fault in any of them is named at start, not when its mission opens.
bool GameApp::contentServed() {
    if (!contentSound_) {
        std::unique_ptr<LoadedContent> loaded = content_.get();
        const auto& guns = game::GunCatalogue::serve(*engine_, std::move(loaded->guns));
        const auto& levels = game::MissionContent::serve(*engine_, std::move(loaded->levels));
        const std::string& fault = !guns.ok() ? guns.error : levels.error;
        if (!guns.ok() || !levels.ok()) sayFault(fault);
        contentSound_ = guns.ok() && levels.ok();
    }
    return *contentSound_;
}

void GameApp::loadSettings() {
    game::SettingsOverrides overrides;
    const AppOptions::Given& given = options_.given;
    if (given.fullscreen) overrides.fullscreen = options_.fullscreen;
    if (given.vsync) overrides.vsync = options_.vsync;
    if (given.shadows)
        overrides.shadows = static_cast<game::PlayerSettings::Shadows>(options_.shadows);
    if (given.mouseSensitivity) overrides.mouseSensitivity = options_.mouseSensitivity;
    if (given.invertLook) overrides.invertLook = options_.invertLook;
    std::string warning;
    game::SettingsService::install(*engine_, game::defaultSettingsFile(), overrides, warning);
    if (!warning.empty()) std::cerr << "ridgeline: " << warning << '\n';
}

bool GameApp::openStore() {
    const std::filesystem::path dir = options_.dataDir.empty()
                                          ? engine::defaultDataDir()
                                          : std::filesystem::path(options_.dataDir);
    auto store = engine::SqliteProgressStore::open(engine::progressFileIn(dir), engine_->log());
    if (!store) {
        sayFault("cannot open the progress store in " + dir.string());
        return false;
    }
    engine_->setStore(std::move(store));
    return true;
}

bool GameApp::findAssets() {
    const auto found = engine::AssetDir::locateForThisProcess(options_.assetsDir);
    if (found.dir.empty()) {
        sayFault(found.error);
        return false;
    }
    engine::AssetDir::use(found.dir);
    engine_->log().info("assets: " + found.dir.string());
    return true;
}

bool GameApp::startScene() {
    if (const auto mode = game::modeFromName(options_.mode)) {
        // Straight into a mission, as the level select would send the player.
        game::GameConstantsLocal& state = game::missionState(*engine_);
        state.SelectedMode = *mode;
        // Without --level the level stays as a new game holds it (a CommandoNight mission
        // entered straight after launch plays level 8).
        if (options_.level > 0) state.LevelNo = options_.level;
        return engine_->loadSceneNow(game::scenes::kMission);
    }
    if (options_.scene.empty()) return engine_->loadSceneNow(game::scenes::kSplash);
    if (engine_->scenes().byName(options_.scene)) return engine_->loadSceneNow(options_.scene);
    std::string known;
    for (const auto& e : engine_->scenes().entries()) known += (known.empty() ? "" : ", ") + e.name;
    sayFault("unknown scene \"" + options_.scene + "\" (scenes: " + known + ")");
    return false;
}

bool GameApp::shouldStop() const {
    const auto& t = engine_->time();
    if (engine_->quitRequested()) return true;
    if (options_.untilOutcome && engine_->outcome() != engine::Outcome::None) return true;
    if (options_.frames && t.frameCount >= *options_.frames) return true;
    // A hair of slack: 240 frames of 1/60 s are four seconds despite rounding.
    if (options_.seconds && t.unscaledTime + 1e-7 >= *options_.seconds) return true;
    return false;
}

void GameApp::feedScript(double upToSeconds) {
    if (script_) script_->feed(engine_->input(), upToSeconds);
}

void GameApp::step() {
    feedScript(engine_->time().unscaledTime + kHeadlessFrame);
    engine_->frame(kHeadlessFrame);
}

int GameApp::run() {
    if (!options_.headless) {
        const int code = runWindowed(*this, options_);
        if (code != 0) return code;
    } else {
        while (!shouldStop()) step();
    }
    // The caller asked for a report and gets none: that is a failed run, as a bad option is.
    if (!writeReport()) return 2;
    // So is a log asked for that lost lines (said on stderr when it happened): a script must
    // not take a won run for one it has the whole record of.
    if (engine_->log().fileFailed()) return 2;
    return exitCode();
}

int GameApp::exitCode() const {
    if (!options_.untilOutcome) return 0;
    switch (engine_->outcome()) {
        case engine::Outcome::Won:
            return kExitWon;
        case engine::Outcome::Failed:
            return kExitFailed;
        case engine::Outcome::None:
            break;
    }
    return kExitNoOutcome;
}

bool GameApp::writeReport() {
    if (options_.reportFile.empty()) return true;
    const std::string json = reportJson(*engine_);
    if (options_.reportFile == "-") {
        // A full or closed stdout must not pass for a report delivered.
        if (!(std::cout << json << '\n' << std::flush)) {
            sayFault("cannot write the report to standard output");
            return false;
        }
        return true;
    }
    // Checked after the close: a full disk (or /dev/full) only fails when the buffer is
    // written out.
    std::ofstream f(options_.reportFile);
    f << json << '\n';
    f.close();
    if (!f) {
        sayFault("cannot write the report to " + options_.reportFile);
        return false;
    }
    return true;
}

}  // namespace app
