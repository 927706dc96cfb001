/*
 * Holds the process-wide table of audio clips by name and fills it from code or from a JSON file.
 * define_clip is the one place that adds or changes an entry, and load_clip_table goes through it
 * after the whole file has been read. Callers receive plain pointers that the table owns and must
 * not delete them.
 */
#include "platform/audio/audio_clip.hpp"

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/fields/clip_table.hpp"

namespace pf {

namespace {

struct KindName {
    ClipKind kind;
    std::string_view name;
};
// Both directions, kind to name and name to kind, read this table. A new kind needs a row here, a
// larger array size and a mention in the error text of load_clip_table.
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
    // Created on first use, so clips may be defined while other static objects are still being set
    // up. The std::less<> comparison allows a string_view lookup without building a string.
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> table;
    return table;
}

}  // namespace

std::string_view clip_kind_name(ClipKind k) {
    for (const auto& kn : kKinds)
        if (kn.kind == k) return kn.name;
    return "effect";
}

bool parse_clip_kind(std::string_view text, ClipKind& out) {
    // The match is exact, including case: "gun" is known and "Gun" is not. Without a match, out
    // keeps its value.
    for (const auto& kn : kKinds)
        if (kn.name == text) {
            out = kn.kind;
            return true;
        }
    return false;
}

const AudioClip* define_clip(std::string_view name, double length, ClipKind kind) {
    // The finite test also catches NaN, which would slip past the comparison with zero.
    if (name.empty() || !std::isfinite(length) || length <= 0.0) {
        log_error("Bad audio clip \"" + std::string(name) + "\": needs a name and a positive length");
        return nullptr;
    }
    auto& t = clips();
    auto it = t.find(name);
    // Defining a known name again updates the existing clip in place, so pointers handed out
    // earlier stay valid and show the new length and kind.
    if (it == t.end()) it = t.emplace(std::string(name), std::make_unique<AudioClip>()).first;
    it->second->name = std::string(name);
    it->second->length = length;
    it->second->kind = kind;
    return it->second.get();
}

const AudioClip* find_clip(std::string_view name, bool log_miss) {
    auto& t = clips();
    if (auto it = t.find(name); it != t.end()) return it->second.get();
    // A caller that merely probes for a name can turn the message off; otherwise each missing name
    // is keyed separately for log_once.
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
    // Entries are collected here first, so a fault halfway through the file leaves the registered
    // clips as they were.
    std::vector<AudioClip> parsed;
    bool ok = read_clip_table(file, "clip table", {"kind"},
                              [&](const ClipTableEntry& e, std::string& fault) {
                                  AudioClip c;
                                  c.name = e.name;
                                  c.length = e.length;
                                  const nlohmann::json& j = *e.json;
                                  // Must come before the lookup below, because operator[] on a
                                  // const JSON object is undefined for a missing key.
                                  if (!j.contains("kind")) {
                                      fault = "field \"kind\": missing";
                                      return false;
                                  }
                                  // The type test comes first since get would throw on a number;
                                  // parse_clip_kind then fills c.kind as part of the condition.
                                  if (!j["kind"].is_string() || !parse_clip_kind(j["kind"].get<std::string>(), c.kind)) {
                                      fault = "field \"kind\": must be one of explosion, gun, engine, alarm, voice, music, ui, effect";
                                      return false;
                                  }
                                  parsed.push_back(std::move(c));
                                  return true;
                              },
                              error);
    if (!ok) return false;
    // Entries are defined in file order, so if a name got through twice the later one would win.
    for (const AudioClip& c : parsed) define_clip(c.name, c.length, c.kind);
    return true;
}

bool load_clip_table_from(const std::filesystem::path& source_root, std::string* error) {
    return load_clip_table(source_root / "content" / "audio" / "clips.json", error);
}

}  // namespace pf
