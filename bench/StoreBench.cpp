#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SqliteProgressStore.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own under the system temp dir, removed with everything in it.
class BenchDir {
  public:
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "ridgeline-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// About as many keys as a full armoury writes (ten per gun), so lookups meet a real table.
void fillLikeAnArmoury(engine::ProgressStore& store) {
    for (int gun = 0; gun < 20; ++gun) {
        const std::string name = "Gun" + std::to_string(gun);
        for (const char* suffix : {"", "SilencerEnable", "Silencer", "Scope", "Range", "Stability",
                                   "Magzine", "Damage", "SelectedTexturePref", "Texture1"}) {
            store.setInt(name + suffix, gun);
        }
    }
}

// One committed upsert on a file, as every write of the game is.
void BM_StoreWrite(benchmark::State& state) {
    BenchDir dir;
    if (dir.path().empty()) {
        state.SkipWithError("no temp dir");
        return;
    }
    engine::Log log;
    auto store = engine::SqliteProgressStore::open(dir.path() / "progress.db", log);
    if (!store->persistent()) {
        state.SkipWithError("store is not on a file");
        return;
    }
    fillLikeAnArmoury(*store);
    int32_t value = 0;
    for (auto _ : state) store->setInt("CurrentCash", ++value);
}
BENCHMARK(BM_StoreWrite);

// What every frame pays for a key: a cache lookup by string_view.
void BM_StoreCachedRead(benchmark::State& state) {
    engine::Log log;
    auto store = engine::SqliteProgressStore::openInMemory(log);
    fillLikeAnArmoury(*store);
    store->setInt("CurrentCash", 1850);
    const std::string_view key = "Gun7SilencerEnable";
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt(key));
}
BENCHMARK(BM_StoreCachedRead);

}  // namespace
