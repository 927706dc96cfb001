/*
 * Generates placeholder sounds in code and mixes them into SDL's audio stream. sync() runs on the
 * host's thread and edits the voice map under the device lock, while callback() runs on SDL's
 * audio thread, with the same lock held by SDL, and pulls samples from each voice's
 * SoundGenerator. The two sides share nothing but that map: sync() leaves a seek request in a
 * voice, and the callback carries it out and marks clips that have run out. open() must succeed
 * before sync() has any effect, and close() stops the callback before it empties the map.
 */
#include "platform/viewer/sound.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace pf::viewer {
namespace {

// The sound library's own error printer writes several lines to stderr for every device it fails to
// open on a machine without a sound card. Its messages are dropped; the failure is reported once, as
// SDL's error, by whoever opens the sound.
void quiet_alsa_errors(const char*, int, const char*, int, const char*, ...) {}

// The flag is set before the library is loaded, so a failed load is not tried again on a later
// open.
void silence_alsa() {
    static bool done = false;
    if (done) return;
    done = true;
    // Loaded the way SDL loads it, so both share one copy; kept loaded for the process's lifetime.
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!lib) return;  // no ALSA on this machine: nothing prints
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(&quiet_alsa_errors);
}

constexpr double kTwoPi = 6.283185307179586;
constexpr float kEdgeFade = 0.005f;  // seconds of fade at both ends against clicks
constexpr double kResync = 0.25;     // seconds of drift before a voice is moved to the game's time

double frac(double x) { return x - std::floor(x); }

// The splitmix64 mixing step. Neighbouring inputs such as voice ids 7 and 8 come out as unrelated
// numbers.
std::uint64_t mix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Semitone offsets of an arpeggio's chords (I, V, vi, IV) and their tones.
struct Chord {
    int root;
    int tones[4];
};
// The tones count from the chord's root, so they are added to it: the third chord's second tone is
// 9 + 3 = 12 semitones up. That chord has a minor third (3), the others a major one (4).
constexpr Chord kChords[4] = {{0, {0, 4, 7, 12}}, {7, {0, 4, 7, 12}}, {9, {0, 3, 7, 12}}, {5, {0, 4, 7, 12}}};

}  // namespace

// A length of zero or less becomes 0.1, because next() divides by it. Setting the lowest bit keeps
// the generator's state from being zero, which xorshift could never leave.
SoundGenerator::SoundGenerator(SoundKind kind, double length, std::uint64_t seed)
    : kind_(kind), length_(length > 0.0 ? length : 0.1), rng_(mix64(seed) | 1u) {}

// One xorshift step. The top 53 bits fill a double exactly; dividing by 2 to the 53rd gives 0..1,
// then scaled to -1..1.
float SoundGenerator::noise() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 7;
    rng_ ^= rng_ << 17;
    return static_cast<float>(static_cast<double>(rng_ >> 11) / 9007199254740992.0 * 2.0 - 1.0);
}

// Filters and phases advance by one 44100 Hz sample per call, whatever t is. A jump in t therefore
// moves the envelopes at once but leaves the filters and phases running on.
float SoundGenerator::next(double t) {
    const double dt = 1.0 / 44100.0;
    float s = 0.0f;
    switch (kind_) {
    case SoundKind::Explosion: {
        const float env = static_cast<float>(std::exp(-4.0 * t / std::max(length_, 0.3)));
        lp_ += 0.06f * (noise() - lp_);
        lp2_ += 0.06f * (lp_ - lp2_);
        // The thump falls from 100 Hz towards 40 Hz. Adding up frequency times dt keeps the wave
        // continuous while the pitch changes; sin(f * t) with a moving f would bend the pitch
        // wrongly.
        phase_ += (40.0 + 60.0 * std::exp(-t * 5.0)) * dt;
        const float thump = static_cast<float>(std::sin(kTwoPi * phase_) * std::exp(-t * 5.0));
        s = 2.5f * lp2_ * env + 0.6f * thump;
        break;
    }
    case SoundKind::Gun: {
        const double period = 0.09;
        // Time since the latest shot, about 11 shots a second. Both decays and the 140 Hz tone
        // restart from it.
        const double tp = std::fmod(t, period);
        const float n = noise();
        // The difference of neighbouring noise samples keeps the high frequencies, which gives the
        // crack.
        const float hp = n - hp_prev_;
        hp_prev_ = n;
        const float burst = static_cast<float>(std::exp(-tp * 55.0));
        s = 0.55f * hp * burst + 0.35f * static_cast<float>(std::sin(kTwoPi * 140.0 * tp) * std::exp(-tp * 35.0));
        break;
    }
    case SoundKind::Engine: {
        const double f = 55.0 + 3.0 * std::sin(kTwoPi * 0.7 * t);
        phase_ += f * dt;
        // Slightly off a clean octave, so the two saws beat slowly against each other instead of
        // locking together.
        phase2_ += 2.01 * f * dt;
        const float saw = static_cast<float>(2.0 * frac(phase_) - 1.0) + 0.5f * static_cast<float>(2.0 * frac(phase2_) - 1.0);
        lp_ += 0.08f * (saw - lp_);
        lp2_ += 0.02f * (noise() - lp2_);
        s = 0.35f * lp_ + 0.6f * lp2_;
        break;
    }
    case SoundKind::Alarm: {
        // Switches pitch every 0.4 seconds: t = 0.5 gives step 1 and 880 Hz, t = 0.9 gives step 2
        // and 660 Hz.
        const double f = (static_cast<int>(t / 0.4) % 2) ? 880.0 : 660.0;
        phase_ += f * dt;
        const float sq = std::sin(kTwoPi * phase_) >= 0.0 ? 1.0f : -1.0f;
        lp_ += 0.3f * (sq - lp_);
        s = 0.25f * lp_;
        break;
    }
    case SoundKind::Voice: {
        const double rate = 5.0;
        const auto syl = static_cast<std::uint64_t>(t * rate);
        // This kind never calls noise(), so rng_ stays as seeded and a syllable's pitch, formant
        // and pause depend on the seed and its number alone.
        const std::uint64_t h = mix64(syl ^ (rng_ & 0xFFFF0000ull));
        const bool pause = (h % 7) == 0;
        const double f = 110.0 + static_cast<double>(h % 50);
        const double formant = 500.0 + static_cast<double>((h >> 8) % 700);
        // Falls to zero at both ends of a syllable, which hides the step in pitch between two
        // syllables.
        const double env = pause ? 0.0 : std::sqrt(std::max(0.0, std::sin(3.141592653589793 * frac(t * rate))));
        phase_ += f * dt;
        double v = 0.0;
        for (int k = 1; k <= 10; ++k) {
            const double fk = f * k;
            const double w = std::exp(-std::pow((fk - formant) / 300.0, 2.0)) +
                             0.5 * std::exp(-std::pow((fk - 1400.0) / 400.0, 2.0)) + 0.15;
            v += w * std::sin(kTwoPi * phase_ * k);
        }
        s = static_cast<float>(0.09 * v * env);
        break;
    }
    case SoundKind::Music: {
        const double step = 0.25;  // eighth notes at 120 beats a minute
        const auto n = static_cast<long long>(t / step);
        const double tn = t - static_cast<double>(n) * step;
        // A chord lasts eight notes, or 2 seconds. At t = 4.6, n is 18: chord 2 (root 9), tone 2
        // (7), so the note is 16 semitones above 261.63 Hz, about 659 Hz.
        const Chord& c = kChords[(n / 8) % 4];
        const int tone = c.tones[n % 4];
        const double f = 261.63 * std::pow(2.0, (c.root + tone) / 12.0);
        const double fb = 65.41 * std::pow(2.0, c.root / 12.0);
        const double tri = 2.0 * std::abs(2.0 * frac(f * tn) - 1.0) - 1.0;
        s = static_cast<float>(0.22 * tri * std::exp(-tn * 5.0) + 0.18 * std::sin(kTwoPi * fb * t));
        break;
    }
    case SoundKind::Ui:
        s = static_cast<float>(0.4 * std::sin(kTwoPi * 1200.0 * t) * std::exp(-t * 40.0));
        break;
    case SoundKind::Effect: {
        const float env = static_cast<float>(std::sin(3.141592653589793 * std::clamp(t / length_, 0.0, 1.0)));
        lp_ += 0.15f * (noise() - lp_);
        // A low-pass minus a slower low-pass leaves the band between them.
        const float band = lp_ - lp2_;
        lp2_ += 0.02f * (lp_ - lp2_);
        s = 1.2f * band * env;
        break;
    }
    }
    return std::clamp(s, -1.0f, 1.0f);
}

// ---- output

struct SoundOut::Impl {
    struct Playing {
        VoiceState state;
        SoundGenerator gen;
        double t;
        // Written by sync() and taken by the callback; negative means no request.
        double seek_to = -1.0;
        // A finished voice stays in the map while the host lists it, otherwise the next sync()
        // would start it again.
        bool done = false;
    };
    SDL_AudioDeviceID device = 0;
    int rate = 44100;
    std::unordered_map<std::uint64_t, Playing> voices;  // guarded by the device lock

    static void callback(void* user, Uint8* stream, int len) {
        auto* self = static_cast<Impl*>(user);
        auto* out = reinterpret_cast<float*>(stream);
        const int frames = len / static_cast<int>(2 * sizeof(float));
        // SDL does not clear the buffer, and the voices below are added to it.
        std::fill(out, out + frames * 2, 0.0f);
        const double dt = 1.0 / self->rate;
        for (auto& [id, v] : self->voices) {
            if (v.done) continue;
            if (v.seek_to >= 0.0) {
                v.t = v.seek_to;
                v.seek_to = -1.0;
            }
            // The centre plays both sides at full gain; panning lowers the far side only. Pan 0.5
            // gives left 0.5 and right 1.0 times the gain.
            const float gl = v.state.gain * std::min(1.0f, 1.0f - v.state.pan);
            const float gr = v.state.gain * std::min(1.0f, 1.0f + v.state.pan);
            const double len_s = v.state.length;
            for (int i = 0; i < frames; ++i) {
                if (v.t >= len_s) {
                    if (!v.state.loop) {
                        v.done = true;
                        break;
                    }
                    // Subtracting keeps the fraction past the end, so a loop does not drift.
                    v.t -= len_s;
                }
                float s = v.gen.next(v.t);
                // Looping voices get no fade, as it would be heard as a dip at each wrap.
                if (!v.state.loop) {
                    const float edge = static_cast<float>(std::min(v.t, len_s - v.t));
                    if (edge < kEdgeFade) s *= std::max(0.0f, edge / kEdgeFade);
                }
                out[2 * i] += s * gl;
                out[2 * i + 1] += s * gr;
                v.t += dt;
            }
        }
        // Bends loud sums smoothly below full scale instead of cutting them off: a sum of 3.0
        // comes out as about 0.98.
        for (int i = 0; i < frames * 2; ++i) out[i] = std::tanh(out[i] * 0.8f);
    }
};

SoundOut::SoundOut() : impl_(std::make_unique<Impl>()) {}
// The callback holds a plain pointer to Impl, so the device must be closed before impl_ is freed.
SoundOut::~SoundOut() { close(); }

bool SoundOut::open(std::string& error) {
    if (impl_->device) return true;
    silence_alsa();
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound output (") + SDL_GetError() + ")";
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Impl::callback;
    want.userdata = impl_.get();
    // No format changes are allowed, so SDL converts for the hardware and the callback can count
    // on stereo floats.
    impl_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!impl_->device) {
        error = std::string("no sound device could be opened (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    impl_->rate = have.freq;
    // A device opens paused; it starts after rate is stored, since the callback divides by it.
    SDL_PauseAudioDevice(impl_->device, 0);
    return true;
}

void SoundOut::close() {
    if (!impl_ || !impl_->device) return;
    // Closing waits for the callback to end, so the map can be cleared without the lock.
    SDL_CloseAudioDevice(impl_->device);
    impl_->device = 0;
    impl_->voices.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundOut::is_open() const { return impl_->device != 0; }

void SoundOut::sync(const std::vector<VoiceState>& voices) {
    if (!impl_->device) return;
    SDL_LockAudioDevice(impl_->device);
    auto& map = impl_->voices;
    // Id 0 is the mark for an unlisted voice, so a real voice needs a non-zero id or the sweep
    // below erases it.
    for (auto& [id, v] : map) v.state.id = 0;  // unmarked until listed again
    for (const VoiceState& s : voices) {
        auto it = map.find(s.id);
        if (it == map.end()) {
            Impl::Playing p{s, SoundGenerator(s.kind, s.length, s.id), s.time};
            map.emplace(s.id, std::move(p));
            continue;
        }
        Impl::Playing& p = it->second;
        const bool done = p.done;
        // Gain, pan, loop and length take effect at the next callback; the generator keeps the
        // kind and length it was built with.
        p.state = s;
        // Small drift is left alone, because a jump is audible: 0.1 seconds stays, 0.4 seconds is
        // corrected.
        if (std::abs(p.t - s.time) > kResync && !s.loop) p.seek_to = s.time;
        p.done = done;
    }
    for (auto it = map.begin(); it != map.end();) {
        if (it->second.state.id == 0)
            it = map.erase(it);
        else
            ++it;
    }
    SDL_UnlockAudioDevice(impl_->device);
}

std::size_t SoundOut::playing() const {
    if (!impl_->device) return 0;
    SDL_LockAudioDevice(impl_->device);
    std::size_t n = 0;
    for (auto& [id, v] : impl_->voices)
        if (!v.done) ++n;
    SDL_UnlockAudioDevice(impl_->device);
    return n;
}

}  // namespace pf::viewer
