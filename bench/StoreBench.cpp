#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

// A store on a file, holding what an armoury's worth of guns writes; null (and the benchmark
// skipped) where no file can be used.
std::unique_ptr<engine::SqliteProgressStore> armouryOnFile(benchmark::State& state,
                                                           const BenchDir& dir, engine::Log& log) {
    if (dir.path().empty()) {
        state.SkipWithError("no temp dir");
        return nullptr;
    }
    auto store = engine::SqliteProgressStore::open(dir.path() / "progress.db", log);
    if (!store->persistent()) {
        state.SkipWithError("store is not on a file");
        return nullptr;
    }
    fillLikeAnArmoury(*store);
    return store;
}

// One committed upsert on a file, as every write of the game is.
void BM_StoreWrite(benchmark::State& state) {
    BenchDir dir;
    engine::Log log;
    auto store = armouryOnFile(state, dir, log);
    if (!store) return;
    int32_t value = 0;
    for (auto _ : state) store->setInt("CurrentCash", ++value);
}
BENCHMARK(BM_StoreWrite);

// How long the game thread waits on a write, at the tail: every write is timed and the
// slowest ones reported, for the log's fold-back into the file is what makes a write stall.
// Scene switches fold the log back too; here none comes, as on one long stay on a screen.
void BM_StoreWriteStall(benchmark::State& state) {
    BenchDir dir;
    engine::Log log;
    auto store = armouryOnFile(state, dir, log);
    if (!store) return;
    std::vector<double> micros;
    int32_t value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store->setInt("CurrentCash", ++value);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))];
    };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["p99.9_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_StoreWriteStall)->Iterations(20000);

// How long the store's worker takes to fold 900 writes' log back into the file, and (ask_us)
// the part of it a scene switch pays on the game thread: only the asking.
void BM_StoreTidyAfterWrites(benchmark::State& state) {
    BenchDir dir;
    engine::Log log;
    auto store = armouryOnFile(state, dir, log);
    if (!store) return;
    int32_t value = 0;
    double askMicros = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store->tidy();
        store->awaitTidy();
        for (int i = 0; i < 900; ++i) store->setInt("CurrentCash", ++value);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        store->tidy();
        askMicros +=
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
        store->awaitTidy();
    }
    state.counters["ask_us"] = benchmark::Counter(askMicros, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StoreTidyAfterWrites)->Unit(benchmark::kMillisecond);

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
