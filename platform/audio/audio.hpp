#pragma once
// The Audio system: advances sources (real time x pitch), ends one-shot objects, and tells the viewer
// what to play: voices() lists every sound playing now, events() the starts and stops of recent
// frames (each with a sequence number, so a reader takes those after the last one it saw).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game.hpp"

namespace pf {

// One sound playing now.
struct Voice {
    std::uint64_t id = 0;
    const AudioClip* clip = nullptr;
    Handle<AudioSource> source;
    float volume = 1.0f;  // effective: source volume (x one-shot scale), 0 when muted
    float pitch = 1.0f;
    float spatial_blend = 0.0f;
    bool loop = false;
    bool one_shot = false;
    double time = 0.0;  // seconds into the clip
    Vec3 position{0.0f};
};

struct AudioEvent {
    enum class Kind { Start, Stop };
    std::uint64_t seq = 0;
    std::uint64_t frame = 0;
    Kind kind = Kind::Start;
    Voice voice;  // as it was at the event
};

class Audio : public System {
public:
    explicit Audio(Game& game) : game_(game) {}

    void frame(double dt) override;
    void end_frame() override;
    void scene_unloading() override;

    void voices(std::vector<Voice>& out) const;
    // Starts and stops of this frame and the one before (older ones are dropped at frame end).
    const std::vector<AudioEvent>& events() const { return events_; }
    std::uint64_t last_event_seq() const { return next_seq_ - 1; }

    // The first enabled listener on an active object (null when none).
    AudioListener* listener() const;

    // ---- used by AudioSource and play_clip_at_point
    void add_source(AudioSource& s);
    std::uint64_t new_voice_id() { return next_voice_++; }
    void voice_started(const AudioSource& s, std::uint64_t voice);
    void voice_stopped(const AudioSource& s, std::uint64_t voice);
    // See play_clip_at_point.
    Object* play_at_point(const AudioClip& clip, const Vec3& position, float volume);
    // One-shot objects switched off and kept for later sounds (for tests).
    std::size_t spare_one_shots() const { return spare_.size(); }
    // Room for `more` one-shot sounds playing at once beside those asked for before: the one-shot
    // objects are made now (switched off, kept as spares) and the lists a sound passes through keep
    // room for them, so that a level that warms them before play makes nothing when its sounds start.
    // A level asks for the most sounds its guns can have playing at once.
    void warm_one_shots(std::size_t more);
    // What warm_one_shots asked for so far.
    std::size_t one_shot_room() const { return one_shot_room_; }

private:
    Voice describe(const AudioSource& s, std::uint64_t voice) const;
    AudioSource* reuse_one_shot();
    void park_ended();
    Game& game_;
    std::vector<Handle<AudioSource>> sources_;
    std::vector<Handle<AudioSource>> advancing_;  // the copy of sources_ a frame walks (kept: no allocation)
    struct Temp {
        Handle<AudioSource> source;  // on its "One shot audio" object
        double until_real = 0.0;
    };
    std::vector<Temp> temporaries_;
    std::vector<Handle<AudioSource>> ending_;  // ended this frame, switched off at its end
    // Ended one-shot objects: inactive roots with their source, each taken again by a later sound
    // instead of creating another object (one per shot of a gun would otherwise be made and removed).
    std::vector<Handle<AudioSource>> spare_;
    std::vector<AudioEvent> events_;  // oldest first; its storage is kept from frame to frame
    std::uint64_t next_seq_ = 1;
    std::uint64_t next_voice_ = 1;
    std::size_t one_shot_room_ = 0;
};

// Plays a clip once at a world point: an object named "One shot audio" there with a fully
// positional AudioSource playing the clip at `volume`; the object ends once the clip's length has
// passed (real time), at the end of that frame. An ended object is switched off and kept, and a later
// sound takes it again (at its own point, with its own clip, as a fresh object would be), so the
// returned object is the sound's only for the clip's length. Returns null for a null clip.
Object* play_clip_at_point(Game& game, const AudioClip* clip, const Vec3& position, float volume = 1.0f);

inline constexpr std::string_view kOneShotAudioName = "One shot audio";

// Registers AudioSource and AudioListener by name.
void register_audio_types();

}  // namespace pf
