/*
 * Bakes a fixed list of fonts ahead on two background tasks and gives each one out once. The
 * constructor makes the slots; each task works through its queue in order and fulfils a slot's
 * promise once the font is written. The calling side waits on that promise before touching the
 * font, while the taken flags are never touched by the tasks.
 */
#include "engine/gl/FontShelf.h"

namespace engine {

// Relies on the buckets being in ascending order: 23 gives 40, and 90, above them all, gives 72.
int fontBucket(float pixelSize) {
    for (int bucket : kFontBuckets)
        if (pixelSize <= static_cast<float>(bucket)) return bucket;
    return kFontBuckets.back();
}

BakedFont bakeFont(bool bold, int bucket) {
    BakedFont f;
    f.atlas = FontAtlas::load(defaultFontPath(bold), static_cast<float>(bucket));
    if (!f.atlas) return f;
    f.coverage = f.atlas->takeCoverage();
    f.mips = mipLevelsBelow(f.atlas->width(), f.atlas->height(), 1, f.coverage.data());
    return f;
}

namespace {
// Two queues of about equal work: the splash's title size on one, its smaller sizes on the
// other, the bold ones the menus use after them.
struct Order {
    bool bold;
    int bucket;
};
constexpr Order kFirstQueue[] = {{false, 72}, {true, 72}};
constexpr Order kSecondQueue[] = {{false, 40}, {false, 22}, {true, 40}, {true, 22}};
}  // namespace

FontShelf::FontShelf() {
    auto queue = [this](const auto& order) {
        // Raw slot pointers stay valid while slots_ grows, as each slot has its own heap
        // allocation.
        std::vector<std::pair<Slot*, std::promise<void>>> mine;
        for (const Order& o : order) {
            auto slot = std::make_unique<Slot>();
            slot->bold = o.bold;
            slot->bucket = o.bucket;
            std::promise<void> promise;
            slot->done = promise.get_future().share();
            mine.emplace_back(slot.get(), std::move(promise));
            slots_.push_back(std::move(slot));
        }
        // The future must be kept: dropping one from std::async waits for its task, so the queues
        // would run one after the other.
        workers_.push_back(std::async(std::launch::async, [mine = std::move(mine)]() mutable {
            for (auto& [slot, promise] : mine) {
                slot->font = bakeFont(slot->bold, slot->bucket);
                promise.set_value();
            }
        }));
    };
    queue(kFirstQueue);
    queue(kSecondQueue);
}

FontShelf::~FontShelf() {
    for (auto& w : workers_) w.wait();
}

BakedFont FontShelf::take(bool bold, int bucket) {
    for (auto& slot : slots_) {
        if (slot->bold != bold || slot->bucket != bucket || slot->taken) continue;
        slot->done.wait();
        slot->taken = true;
        return std::move(slot->font);
    }
    return bakeFont(bold, bucket);
}

// The pointer leads into the slot, so its contents are gone after a take() or letGoOfUntaken().
const BakedFont* FontShelf::look(bool bold, int bucket) {
    for (auto& slot : slots_) {
        if (slot->bold != bold || slot->bucket != bucket || slot->taken) continue;
        slot->done.wait();
        return &slot->font;
    }
    return nullptr;
}

int FontShelf::letGoOfUntaken() {
    int dropped = 0;
    for (auto& slot : slots_) {
        if (slot->taken) continue;
        slot->done.wait();
        slot->font = {};
        slot->taken = true;
        // Fonts that failed to load count too.
        ++dropped;
    }
    return dropped;
}

}  // namespace engine
