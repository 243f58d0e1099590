/*
 * Checks that opening an address either runs the desktop's opener or just records the address,
 * depending on the mode. The fixture puts a script named xdg-open first on PATH, which notes its
 * argument count and first argument, and the test waits for that note. The recording test also
 * shows that quit() sets a request that can be read back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/platform/Platform.h"

namespace {

namespace fs = std::filesystem;

// Puts a stand-in desktop opener first on PATH that writes down how it was called.
class FakeOpener : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("ridgeline-opener-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        out_ = dir_ / "called.txt";
        const fs::path script = dir_ / "xdg-open";
        // Writing to a .tmp file and renaming it keeps waitForCall() from reading a half-written
        // note. The stream closes at the end of the statement, which matters because Linux refuses
        // to run a file still open for writing.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << out_.string()
                              << ".tmp\"\n"
                              << "mv \"" << out_.string() << ".tmp\" \"" << out_.string() << "\"\n";
        fs::permissions(script, fs::perms::owner_all);
        const char* old = std::getenv("PATH");
        oldPath_ = old ? old : "";
        setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        fs::remove_all(dir_);
    }
    // Waits about 2 seconds at most (200 * 10 ms); if no call came, the result is an empty string.
    std::string waitForCall() {
        // The opener runs on its own; give it a moment to write its note.
        for (int i = 0; i < 200 && !fs::exists(out_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream f(out_);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    fs::path dir_, out_;
    std::string oldPath_;
};

TEST_F(FakeOpener, AddressReachesTheOpenerAsOneArgumentUntouched) {
    engine::Platform platform(engine::Platform::UrlMode::OpenWithDesktop);
    // A shell would act on the space, semicolon, quotes and dollar sign, which would change the
    // argument count or the text.
    const std::string url = "https://store.example/app?id=1&x=a b;touch \"$HOME/pwned\"";
    ASSERT_TRUE(platform.openUrl(url));
    EXPECT_EQ(waitForCall(), "1\n" + url + "\n");
}

TEST(Platform, RecordingModeOpensNothing) {
    engine::Platform platform;
    EXPECT_TRUE(platform.openUrl("https://store.example/one"));
    EXPECT_EQ(platform.openedUrls(), std::vector<std::string>{"https://store.example/one"});
    EXPECT_FALSE(platform.quitRequested());
    platform.quit();
    EXPECT_TRUE(platform.quitRequested());
}

}  // namespace
