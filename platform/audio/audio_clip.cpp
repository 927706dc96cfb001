#include "platform/audio/audio_clip.hpp"

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"

namespace pf {

namespace {

struct KindName {
    ClipKind kind;
    std::string_view name;
};
constexpr std::array<KindName, 8> kKinds{{{ClipKind::Explosion, "explosion"},
                                          {ClipKind::Gun, "gun"},
                                          {ClipKind::Engine, "engine"},
                                          {ClipKind::Alarm, "alarm"},
                                          {ClipKind::Voice, "voice"},
                                          {ClipKind::Music, "music"},
                                          {ClipKind::Ui, "ui"},
                                          {ClipKind::Effect, "effect"}}};

// Clips never move once made, so links to them stay valid for the life of the process.
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& clips() {
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> table;
    return table;
}

bool fail(std::string* error, const std::string& text) {
    log_error(text);
    if (error) *error = text;
    return false;
}

}  // namespace

std::string_view clip_kind_name(ClipKind k) {
    for (const auto& kn : kKinds)
        if (kn.kind == k) return kn.name;
    return "effect";
}

bool parse_clip_kind(std::string_view text, ClipKind& out) {
    for (const auto& kn : kKinds)
        if (kn.name == text) {
            out = kn.kind;
            return true;
        }
    return false;
}

const AudioClip* define_clip(std::string_view name, double length, ClipKind kind) {
    if (name.empty() || !std::isfinite(length) || length <= 0.0) {
        log_error("Bad audio clip \"" + std::string(name) + "\": needs a name and a positive length");
        return nullptr;
    }
    auto& t = clips();
    auto it = t.find(name);
    if (it == t.end()) it = t.emplace(std::string(name), std::make_unique<AudioClip>()).first;
    it->second->name = std::string(name);
    it->second->length = length;
    it->second->kind = kind;
    return it->second.get();
}

const AudioClip* find_clip(std::string_view name, bool log_miss) {
    auto& t = clips();
    if (auto it = t.find(name); it != t.end()) return it->second.get();
    if (log_miss)
        log_once("clip:" + std::string(name), "Unknown audio clip \"" + std::string(name) + "\"");
    return nullptr;
}

std::vector<const AudioClip*> all_clips() {
    std::vector<const AudioClip*> out;
    for (auto& [n, c] : clips()) out.push_back(c.get());
    return out;
}

bool load_clip_table(const std::filesystem::path& file, std::string* error) {
    const std::string f = file.string();
    std::ifstream in(file);
    if (!in) return fail(error, f + ": cannot read the clip table");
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

    std::vector<AudioClip> parsed;
    std::map<std::string, std::size_t, std::less<>> seen;
    std::size_t index = 0;
    for (const auto& entry : doc["clips"]) {
        std::string where = f + ": clip #" + std::to_string(index + 1);
        if (!entry.is_object()) return fail(error, where + ": must be an object");
        if (entry.contains("name") && entry["name"].is_string())
            where = f + ": clip \"" + entry["name"].get<std::string>() + "\"";
        auto field_fault = [&](std::string_view field, std::string_view what) {
            return fail(error, where + ": field \"" + std::string(field) + "\": " + std::string(what));
        };
        for (auto& [key, value] : entry.items())
            if (key != "name" && key != "length" && key != "kind") return field_fault(key, "unknown field");
        AudioClip c;
        if (!entry.contains("name")) return field_fault("name", "missing");
        if (!entry["name"].is_string() || entry["name"].get<std::string>().empty())
            return field_fault("name", "must be a non-empty text");
        c.name = entry["name"].get<std::string>();
        if (!entry.contains("length")) return field_fault("length", "missing");
        if (!entry["length"].is_number()) return field_fault("length", "must be a number");
        c.length = entry["length"].get<double>();
        if (!std::isfinite(c.length) || c.length <= 0.0) return field_fault("length", "must be a positive number");
        if (!entry.contains("kind")) return field_fault("kind", "missing");
        if (!entry["kind"].is_string() || !parse_clip_kind(entry["kind"].get<std::string>(), c.kind))
            return field_fault("kind", "must be one of explosion, gun, engine, alarm, voice, music, ui, effect");
        if (seen.count(c.name)) return fail(error, where + ": field \"name\": repeated in the table");
        seen.emplace(c.name, index);
        parsed.push_back(std::move(c));
        ++index;
    }
    for (const AudioClip& c : parsed) define_clip(c.name, c.length, c.kind);
    return true;
}

bool load_clip_table_from(const std::filesystem::path& source_root, std::string* error) {
    return load_clip_table(source_root / "content" / "audio" / "clips.json", error);
}

}  // namespace pf
