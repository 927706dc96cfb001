/*
 * Parses a clip table and passes its entries one by one to the caller's check. The top level is
 * checked first, then each entry in file order: its field names, its name, its length, the
 * caller's own check and last its uniqueness. Every fault leaves through fail(), which ends the
 * read.
 */
#include "platform/fields/clip_table.hpp"

#include <cmath>
#include <fstream>
#include <set>

#include "platform/core/log.hpp"

namespace pf {

namespace {
// Returns false so that a check can log, fill the caller's text and leave in one statement; error
// may be null.
bool fail(std::string* error, const std::string& text) {
    log_error(text);
    if (error) *error = text;
    return false;
}
}  // namespace

bool read_clip_table(const std::filesystem::path& file, std::string_view what,
                     std::initializer_list<std::string_view> extra_fields,
                     const std::function<bool(const ClipTableEntry&, std::string& fault)>& take,
                     std::string* error) {
    const std::string f = file.string();
    std::ifstream in(file);
    if (!in) return fail(error, f + ": cannot read the " + std::string(what));
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        return fail(error, f + ": not valid JSON (" + e.what() + ")");
    }
    if (!doc.is_object()) return fail(error, f + ": the table must be an object with a \"clips\" list");
    for (auto& [key, value] : doc.items())
        if (key != "clips") return fail(error, f + ": unknown field \"" + key + "\"");
    if (!doc.contains("clips") || !doc["clips"].is_array())
        return fail(error, f + ": field \"clips\" must be a list");

    std::set<std::string, std::less<>> seen;
    std::size_t index = 0;
    for (const auto& entry : doc["clips"]) {
        ++index;
        // Faults name the clip by its position, counted from 1, until a name can be read from the
        // entry.
        std::string where = f + ": clip #" + std::to_string(index);
        if (!entry.is_object()) return fail(error, where + ": must be an object");
        if (entry.contains("name") && entry["name"].is_string())
            where = f + ": clip \"" + entry["name"].get<std::string>() + "\"";
        auto field_fault = [&](std::string_view field, std::string_view text) {
            return fail(error, where + ": field \"" + std::string(field) + "\": " + std::string(text));
        };
        // Unknown fields are refused before any value is read, so a misspelt \"lenght\" is
        // reported under that spelling and not as a missing length.
        for (auto& [key, value] : entry.items()) {
            bool known = key == "name" || key == "length";
            for (std::string_view x : extra_fields) known = known || key == x;
            if (!known) return field_fault(key, "unknown field");
        }
        ClipTableEntry c;
        // Points into doc, which dies when this function returns, so take must copy what it wants
        // to keep.
        c.json = &entry;
        if (!entry.contains("name")) return field_fault("name", "missing");
        if (!entry["name"].is_string() || entry["name"].get<std::string>().empty())
            return field_fault("name", "must be a non-empty text");
        c.name = entry["name"].get<std::string>();
        if (!entry.contains("length")) return field_fault("length", "missing");
        if (!entry["length"].is_number()) return field_fault("length", "must be a number");
        c.length = entry["length"].get<double>();
        if (!std::isfinite(c.length) || c.length <= 0.0) return field_fault("length", "must be a positive number");
        std::string fault;
        if (take && !take(c, fault)) return fail(error, where + ": " + fault);
        // Checked after take, so take has already seen a repeated clip by the time the read fails:
        // with two entries of one name it is called for both.
        if (!seen.insert(c.name).second) return fail(error, where + ": field \"name\": repeated in the table");
    }
    return true;
}

}  // namespace pf
