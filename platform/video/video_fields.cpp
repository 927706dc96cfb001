// Content-data fields of video players (a clip of the video table by name).
#include "platform/fields/fields.hpp"
#include "platform/video/video_player.hpp"

namespace pf {

void VideoPlayer::describe(TypeBuilder<VideoPlayer>& t) {
    t.field("clip", [](VideoPlayer& p, const FieldValue& v, std::string& err) {
        std::string name;
        if (!read_name(v, name, err)) return false;
        // find_video_clip logs unknown names; the table is checked through its own reader first.
        if (!p.set_clip(name)) {
            err = "unknown video clip \"" + name + "\"";
            return false;
        }
        return true;
    });
    t.field("looping", field(&VideoPlayer::looping));
    t.field("play_on_awake", field(&VideoPlayer::play_on_awake));
    t.field("playback_speed", field(&VideoPlayer::playback_speed));
}

}  // namespace pf
