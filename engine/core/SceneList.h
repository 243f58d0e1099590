#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// One stage of building a scene. A scene may be built in several stages so
// an asynchronous load spreads its work, and its progress, over frames.
using SceneBuilder = std::function<void(Scene&)>;

// An asynchronous load in flight. Progress runs from 0 to 0.9 while the
// stages are built, and to 1 once the scene is switched in.
struct AsyncLoad {
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
};

// The registered scenes and the requests to switch between them. The switch
// itself happens at the end of the frame (Engine::frame).
class SceneList {
  public:
    struct Entry {
        std::string name;
        int position;
        std::vector<SceneBuilder> stages;
    };

    // Registers a scene at a list position; registering a name again replaces it.
    void add(std::string name, int position, SceneBuilder build);
    void addStaged(std::string name, int position, std::vector<SceneBuilder> stages);

    const Entry* byName(std::string_view name) const;
    const Entry* byPosition(int position) const;
    const std::vector<Entry>& entries() const { return entries_; }

    // Requests; an unknown scene is logged by the engine and ignored.
    void load(std::string_view name);
    void load(int position);
    std::shared_ptr<AsyncLoad> loadAsync(std::string_view name);
    std::shared_ptr<AsyncLoad> loadAsync(int position);
    void reloadActive();

    // The scene on show and its list position.
    const std::string& activeName() const { return activeName_; }
    int activePosition() const { return activePosition_; }

    struct Request {
        std::string name;
        std::optional<int> position;
        std::shared_ptr<AsyncLoad> async;
    };
    // The engine takes the pending request at the end of a frame.
    std::optional<Request> takeRequest();
    bool hasRequest() const { return request_.has_value(); }
    void setActive(std::string name, int position) {
        activeName_ = std::move(name);
        activePosition_ = position;
    }

  private:
    std::vector<Entry> entries_;
    std::optional<Request> request_;
    std::string activeName_;
    int activePosition_ = -1;
};

}  // namespace engine
