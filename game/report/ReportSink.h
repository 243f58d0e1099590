#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace game {

// One entry of a list in the report (a widget on show, say): named values in order.
struct ReportRow {
    using Value = std::variant<std::int64_t, double, bool, std::string>;
    std::vector<std::pair<std::string, Value>> fields;
};

// Where the end-of-run report goes, one named value at a time. The app turns
// it into JSON; tests may collect it into a map.
class ReportSink {
  public:
    virtual ~ReportSink() = default;
    virtual void set(const std::string& key, std::int64_t value) = 0;
    virtual void set(const std::string& key, double value) = 0;
    virtual void set(const std::string& key, bool value) = 0;
    virtual void set(const std::string& key, const std::string& value) = 0;
    virtual void set(const std::string& key, const std::vector<ReportRow>& rows) = 0;
    void set(const std::string& key, int value) { set(key, static_cast<std::int64_t>(value)); }
    void set(const std::string& key, float value) { set(key, static_cast<double>(value)); }
    void set(const std::string& key, const char* value) { set(key, std::string(value)); }
};

}  // namespace game
