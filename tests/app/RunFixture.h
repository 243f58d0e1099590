#pragma once

#include <gtest/gtest.h>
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

// What the progress file holds, read and written with the sqlite3 tool as other programs do.
inline std::string sqliteValue(const std::string& db, const std::string& key) {
    const std::string cmd =
        "sqlite3 " + db + " \"SELECT value FROM progress WHERE key='" + key + "';\" 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 256> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    pclose(p);
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

inline void sqliteSet(const std::string& db, const std::string& key, int value) {
    const std::string cmd = "sqlite3 " + db +
                            " \"CREATE TABLE IF NOT EXISTS progress(key TEXT PRIMARY KEY, value "
                            "INTEGER NOT NULL); INSERT OR REPLACE INTO progress VALUES('" +
                            key + "', " + std::to_string(value) + ");\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

// The value of a top-level field of the report, as its JSON text.
inline std::string reportField(const std::string& json, const std::string& key) {
    const std::string tag = "\"" + key + "\":";
    auto at = json.find(tag);
    if (at == std::string::npos) return "<missing " + key + ">";
    at += tag.size();
    while (at < json.size() && json[at] == ' ') ++at;
    const auto end = json.find_first_of(",}\n", at);
    return json.substr(at, end - at);
}
