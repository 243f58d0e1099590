/*
 * Runs the game with the dynamic loader's file trace switched on and searches the combined output
 * for traces of a GL driver, an ALSA message or a window. The headless test expects none of them.
 * The windowed test expects the driver to appear, which shows that the search can find one at all.
 * The fixture skips both when there is no binary to run.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

#ifdef RIDGELINE_BINARY
const char* gameBinary() {
    return RIDGELINE_BINARY;
}
#else
const char* gameBinary() {
    return std::getenv("RIDGELINE_BINARY");
}
#endif

// Runs the game binary and returns everything it and the dynamic loader said.
std::string runGame(const std::string& environment, const std::string& arguments) {
    const char* binary = gameBinary();
    const std::string dataDir = ::testing::TempDir() + "ridgeline-headless-guarantee";
    // `environment` comes after the -u options, so a test can set SDL_VIDEODRIVER again once the
    // caller's own value is gone. LD_DEBUG=files makes the loader name the libraries it loads on
    // stderr, and 2>&1 brings those lines into the pipe.
    const std::string cmd =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u ALSOFT_DRIVERS -u SDL_VIDEODRIVER " + environment +
        " LD_DEBUG=files '" + binary + "' " + arguments + " --data-dir '" + dataDir +
        "' --ads none 2>&1";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
        pclose(p);
    }
    return out;
}

// The names stop before any version suffix, so "file=libGLX" also matches a trace line with
// file=libGLX.so.0.
bool loadedGlDriver(const std::string& log) {
    for (const char* lib : {"file=libGL.so", "file=libGLX", "file=libEGL", "_dri.so"})
        if (log.find(lib) != std::string::npos) return true;
    return false;
}

class HeadlessGuarantee : public ::testing::Test {
  protected:
    void SetUp() override {
        // getenv gives null when the variable is unset, so this is tested before fopen sees the
        // pointer.
        const char* binary = gameBinary();
        if (!binary || !*binary) GTEST_SKIP() << "the game binary is not known";
        if (std::FILE* f = std::fopen(binary, "rb"))
            std::fclose(f);
        else
            GTEST_SKIP() << "the game is not built";
    }
};

TEST_F(HeadlessGuarantee, AHeadlessRunMakesNoContextAndOpensNoSoundDevice) {
    const std::string log = runGame("", "--headless --frames 20 --scene ArtGallery");
    EXPECT_FALSE(loadedGlDriver(log)) << "a GL driver was loaded";
    EXPECT_EQ(log.find("ALSA lib"), std::string::npos) << "a sound device was opened";
    EXPECT_EQ(log.find("window:"), std::string::npos);
}

TEST_F(HeadlessGuarantee, TheProbeSeesAWindowedRun) {
    // The same probe on a windowed run must see the GL driver come in, or the test above proves
    // nothing.
    const std::string log = runGame("SDL_VIDEODRIVER=offscreen", "--frames 3 --scene ArtGallery");
    if (log.find("cannot make an OpenGL") != std::string::npos ||
        log.find("cannot start the video") != std::string::npos)
        GTEST_SKIP() << "no GL context can be made here";
    EXPECT_TRUE(loadedGlDriver(log));
}

}  // namespace
