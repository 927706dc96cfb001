/*
 * Turns names in content data into audio clip pointers and reports failure through the return
 * value and err. The list reader passes its elements one by one to the single reader.
 */
#pragma once
// Content-data readers for sound-clip links: a clip name, or a list of clip names.
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/scene/fields.hpp"

namespace aircraft {

inline bool read_clip(const pf::FieldValue& v, const pf::AudioClip*& out, std::string& err) {
    std::string name;
    if (!pf::read_value(v, name, err)) return false;
    out = pf::find_clip(name);
    // On an unknown name out has already been set to null.
    if (!out) err = "unknown audio clip \"" + name + "\"";
    return out != nullptr;
}

inline bool read_clip_list(const pf::FieldValue& v, std::vector<const pf::AudioClip*>& out, std::string& err) {
    if (!v.json.is_array()) {
        err = "expected a list of clip names";
        return false;
    }
    // Filled apart from out, so one bad element leaves the caller's list as it was.
    std::vector<const pf::AudioClip*> clips(v.json.size());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (!read_clip(pf::FieldValue{v.json[i], v.context}, clips[i], err)) {
            // Puts the index, counted from 0, before the reader's own message.
            err = "element " + std::to_string(i) + ": " + err;
            return false;
        }
    }
    out = std::move(clips);
    return true;
}

}  // namespace aircraft
