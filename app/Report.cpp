/*
 * Collects the values that game::writeGameReport pushes into a sink and returns them as JSON text.
 * The sink lives for one call, so reports share no state.
 */
#include "app/Report.h"

#include <nlohmann/json.hpp>

#include "game/report/GameReport.h"
#include "game/report/ReportSink.h"

namespace app {

namespace {
class JsonSink : public game::ReportSink {
  public:
    // The ordered variant keeps keys in the order they were set; the plain json type would sort
    // them.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    void set(const std::string& k, std::int64_t v) override { json[k] = v; }
    // A NaN or infinity is dumped as null.
    void set(const std::string& k, double v) override { json[k] = v; }
    void set(const std::string& k, bool v) override { json[k] = v; }
    void set(const std::string& k, const std::string& v) override { json[k] = v; }
    void set(const std::string& k, const std::vector<game::ReportRow>& rows) override {
        auto list = nlohmann::ordered_json::array();
        for (const auto& row : rows) {
            auto entry = nlohmann::ordered_json::object();
            // The visit stores each variant's held value under its own JSON type.
            for (const auto& [name, value] : row.fields)
                std::visit([&](const auto& v) { entry[name] = v; }, value);
            list.push_back(std::move(entry));
        }
        json[k] = std::move(list);
    }
};
}  // namespace

std::string reportJson(engine::Engine& engine) {
    JsonSink sink;
    game::writeGameReport(engine, sink);
    return sink.json.dump();
}

}  // namespace app
