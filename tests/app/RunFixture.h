#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

// Runs the real game binary, as scripts and players do, in a fresh data dir.
struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class TempDir {
  public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("ridgeline-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name, const std::string& content = "") const {
        const auto p = path_ / name;
        std::ofstream(p) << content;
        return p.string();
    }

  private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::string& path) {
    std::ifstream f(path);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Arguments are passed to a shell here, so tests only use plain words and temp paths;
// `environment` ("NAME=value ...") is set for the game alone.
inline GameRun runGame(const std::string& args, const TempDir& dir,
                       const std::string& environment = "") {
    const std::string errFile = (dir.path() / "stderr.txt").string();
    const std::string cmd = (environment.empty() ? "" : "env " + environment + " ") +
                            std::string(RIDGELINE_BINARY) + " " + args + " 2>" + errFile;
    GameRun run;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return run;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) run.out.append(buf.data(), n);
    const int status = pclose(p);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = readFile(errFile);
    return run;
}
