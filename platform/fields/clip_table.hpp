#pragma once
// The clip tables under content/ (audio and video) share one shape:
//   {"clips": [{"name": "...", "length": seconds, <extra fields>}, ...]}
// This reader checks the file, the JSON, every field and that names are unique; the caller checks
// its extra fields and keeps the entries. The first fault stops the read with a message naming the
// file, the clip and the field.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace pf {

struct ClipTableEntry {
    std::string name;
    double length = 0.0;
    const nlohmann::json* json = nullptr;  // the whole entry, for the extra fields
};

// `take` returns false and sets `fault` ("field \"kind\": must be ...") to reject an entry.
// Returns false (and logs, and fills *error when given) on the first fault; nothing is taken then
// beyond what `take` already saw, so callers define their clips only after success.
bool read_clip_table(const std::filesystem::path& file, std::string_view what,
                     std::initializer_list<std::string_view> extra_fields,
                     const std::function<bool(const ClipTableEntry&, std::string& fault)>& take,
                     std::string* error);

}  // namespace pf
