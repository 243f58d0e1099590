#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// What the game asks of the device: open a store page, quit, vibrate, hold
// the cursor. The desktop opens pages with the desktop's URL opener; a
// headless run only records them.
class Platform {
  public:
    enum class UrlMode { Record, OpenWithDesktop };

    explicit Platform(UrlMode mode = UrlMode::Record) : urlMode_(mode) {}
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Opens the address with the desktop's opener, passed as one argument and
    // never through a shell. Returns false when the opener could not start.
    bool openUrl(const std::string& url);
    void quit();
    bool quitRequested() const { return quitRequested_; }
    void vibrate() { ++vibrations_; }
    void setCursorLocked(bool locked) { cursorLocked_ = locked; }
    bool cursorLocked() const { return cursorLocked_; }

    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    int vibrations() const { return vibrations_; }
    // The window backend listens here to release the cursor, etc.
    std::function<void(bool)> onCursorLockChanged;

  private:
    void reapOpeners();

    UrlMode urlMode_;
    std::vector<int> openers_;
    bool quitRequested_ = false;
    bool cursorLocked_ = false;
    int vibrations_ = 0;
    std::vector<std::string> openedUrls_;
};

}  // namespace engine
