#pragma once
// Audio sources and the listener.
//
// Time: a playing source advances in REAL time (frame real_delta) x pitch, so sounds go on at their
// own speed when the game is slowed or paused by the time scale; pause() holds it. A source that is
// disabled, on a deactivated object, or destroyed stops. A source with play_on_awake plays its clip
// each time it is enabled (which includes its creation).
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/game.hpp"

namespace pf {

class AudioSource : public Component {
public:
    static void describe(TypeBuilder<AudioSource>& t);  // content-data fields (audio_fields.cpp)
    const AudioClip* clip = nullptr;
    float volume = 1.0f;         // 0..1 (clamped where used)
    float pitch = 1.0f;          // playback speed; <= 0 holds the sound
    float spatial_blend = 0.0f;  // 0: flat (2D), 1: fully positional (3D)
    bool loop = false;
    bool play_on_awake = true;
    bool mute = false;

    // Plays `clip` from the start (restarting it if it plays). Without a clip nothing plays.
    void play();
    // Stops the clip and every one-shot of this source.
    void stop();
    void pause();
    void unpause();
    // Plays a clip once over whatever plays, at volume x volume_scale; it does not change `clip`.
    // Null clips are skipped.
    void play_one_shot(const AudioClip* one_shot, float volume_scale = 1.0f);

    // The source's own clip is playing (one-shots do not count; see one_shots_playing()).
    bool is_playing() const { return playing_ && !paused_; }
    bool is_paused() const { return playing_ && paused_; }
    // Seconds into the clip.
    double time() const { return time_; }
    void set_time(double t);
    std::size_t one_shots_playing() const { return one_shots_.size(); }

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    // ---- used by the Audio system
    struct OneShot {
        std::uint64_t voice = 0;
        const AudioClip* clip = nullptr;
        float volume_scale = 1.0f;
        double time = 0.0;
    };
    std::uint64_t voice() const { return voice_; }  // id of the current play of `clip` (0: none)
    const std::vector<OneShot>& one_shots() const { return one_shots_; }
    void advance(double real_dt);

private:
    void end_voice();
    void join_audio();
    bool joined_ = false;
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0.0;
    std::uint64_t voice_ = 0;
    const AudioClip* playing_clip_ = nullptr;
    std::vector<OneShot> one_shots_;
};

// Where sounds are heard from (the scene's "AudioListener" object carries one).
class AudioListener : public Component {};

}  // namespace pf
