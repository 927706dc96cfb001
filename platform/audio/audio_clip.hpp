#pragma once
// Audio clips: a name, a length in seconds and a kind (what sort of sound it is, so the viewer can make
// a placeholder sound for it). The clip table is content/audio/clips.json:
//   { "clips": [ { "name": "Explosion1", "length": 2.4, "kind": "explosion" }, ... ] }
// Kinds: "explosion", "gun", "engine", "alarm", "voice", "music", "ui", "effect".
// Clips are process-wide and never go away, so components may keep `const AudioClip*` links.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

enum class ClipKind { Explosion, Gun, Engine, Alarm, Voice, Music, Ui, Effect };
std::string_view clip_kind_name(ClipKind k);
bool parse_clip_kind(std::string_view text, ClipKind& out);

struct AudioClip {
    std::string name;
    double length = 0.0;  // seconds, > 0
    ClipKind kind = ClipKind::Effect;
};

// Loads (or reloads) a clip table. Every fault (unreadable file, bad JSON, unknown or missing field,
// wrong type, NaN or non-positive length, unknown kind, repeated name) fails the whole table with a
// message naming the file, the clip and the field; nothing is changed then. Reloading updates the
// lengths and kinds of clips in place (links stay valid).
bool load_clip_table(const std::filesystem::path& file, std::string* error = nullptr);
// The game's own table: <root>/content/audio/clips.json.
bool load_clip_table_from(const std::filesystem::path& source_root, std::string* error = nullptr);

// Adds or updates one clip (tests and code-built content). A bad name or length is an error
// (logged, null).
const AudioClip* define_clip(std::string_view name, double length, ClipKind kind = ClipKind::Effect);
// The clip of that name; unknown names log once ("Unknown audio clip ...", unless log_miss is false)
// and give null.
const AudioClip* find_clip(std::string_view name, bool log_miss = true);
// Every clip, in name order.
std::vector<const AudioClip*> all_clips();

}  // namespace pf
