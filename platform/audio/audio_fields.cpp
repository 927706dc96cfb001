// Content-data fields of audio sources.
#include "platform/audio/audio_fields.hpp"

#include "platform/audio/audio_source.hpp"

namespace pf {

// Binds the content-data keys of an audio source to its public members; the clip is given by name,
// so an unknown name fails the read.
void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", field(&AudioSource::clip));
    t.field("volume", field(&AudioSource::volume));
    t.field("pitch", field(&AudioSource::pitch));
    t.field("spatial_blend", field(&AudioSource::spatial_blend));
    t.field("loop", field(&AudioSource::loop));
    t.field("play_on_awake", field(&AudioSource::play_on_awake));
    t.field("mute", field(&AudioSource::mute));
}

}  // namespace pf
