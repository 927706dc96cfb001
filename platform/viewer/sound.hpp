#pragma once
// Sound output through SDL2's audio device. The game has no recorded sounds yet, so every clip plays
// as a generated placeholder of its own length, by kind: explosions rumble, guns rattle, engines
// drone, alarms wail, voices babble, music plays a little arpeggio, UI clicks, effects whoosh.
//
// The host calls sync() once a frame with every voice that plays now; voices it no longer lists stop.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pf::viewer {

enum class SoundKind : std::uint8_t { Explosion, Gun, Engine, Alarm, Voice, Music, Ui, Effect };

struct VoiceState {
    std::uint64_t id = 0;
    SoundKind kind = SoundKind::Effect;
    double length = 1.0;  // seconds of the clip
    double time = 0.0;    // seconds into it now
    float gain = 1.0f;    // volume after distance
    float pan = 0.0f;     // -1 left .. 1 right
    bool loop = false;
};

// A placeholder sound's sample at `t` seconds (deterministic per kind, seed and time; -1..1). The
// generator keeps filter state, so samples are taken in order.
class SoundGenerator {
public:
    SoundGenerator(SoundKind kind, double length, std::uint64_t seed);
    float next(double t);

private:
    float noise();
    SoundKind kind_;
    double length_;
    std::uint64_t rng_;
    float lp_ = 0.0f, lp2_ = 0.0f, hp_prev_ = 0.0f;
    double phase_ = 0.0, phase2_ = 0.0;
};

class SoundOut {
public:
    SoundOut();
    ~SoundOut();
    SoundOut(const SoundOut&) = delete;
    SoundOut& operator=(const SoundOut&) = delete;

    // Opens the default audio device; false with a message when there is none (the game then runs
    // silent).
    bool open(std::string& error);
    void close();
    bool is_open() const;

    void sync(const std::vector<VoiceState>& voices);
    std::size_t playing() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace pf::viewer
