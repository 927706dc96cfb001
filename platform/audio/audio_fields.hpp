#pragma once
// Content-data reader for audio clip links: a clip name from the clip table (null: no clip). An
// unknown name is a content error, so the clip table must be loaded before content is.
#include <string>

#include "platform/audio/audio_clip.hpp"
#include "platform/fields/fields.hpp"

namespace pf {

template <>
struct FieldCodec<const AudioClip*> {
    static bool read(const FieldValue& v, const AudioClip*& out, std::string& err) {
        out = nullptr;
        if (v.json.is_null()) return true;
        std::string name;
        if (!read_value(v, name, err)) return false;
        out = find_clip(name, false);
        if (!out) err = "unknown audio clip \"" + name + "\"";
        return out != nullptr;
    }
};

}  // namespace pf
