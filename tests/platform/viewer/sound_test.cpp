// The placeholder sounds: every kind is audible, bounded and reproducible.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/viewer/sound.hpp"

namespace {

using pf::viewer::SoundGenerator;
using pf::viewer::SoundKind;

TEST(PlaceholderSound, EveryKindIsAudibleBoundedAndReproducible) {
    const SoundKind kinds[] = {SoundKind::Explosion, SoundKind::Gun, SoundKind::Engine, SoundKind::Alarm,
                               SoundKind::Voice,     SoundKind::Music, SoundKind::Ui,   SoundKind::Effect};
    for (SoundKind k : kinds) {
        SoundGenerator a(k, 1.0, 42), b(k, 1.0, 42);
        double energy = 0.0;
        bool same = true, bounded = true;
        const int n = 44100 / 4;  // the first quarter second
        for (int i = 0; i < n; ++i) {
            const double t = i / 44100.0;
            const float x = a.next(t), y = b.next(t);
            same = same && x == y;
            bounded = bounded && std::isfinite(x) && x >= -1.0f && x <= 1.0f;
            energy += static_cast<double>(x) * x;
        }
        const double rms = std::sqrt(energy / n);
        EXPECT_TRUE(same) << static_cast<int>(k);
        EXPECT_TRUE(bounded) << static_cast<int>(k);
        EXPECT_GT(rms, 0.01) << "kind " << static_cast<int>(k) << " is silent";
    }
}

}  // namespace

namespace {

using pf::viewer::SoundOut;
using pf::viewer::VoiceState;

// The mixer on SDL's dummy device: listed voices play, ended one-shots stop, unlisted voices go.
TEST(SoundOutput, PlaysListedVoicesUntilTheyEndOrAreDropped) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundOut out;
    std::string error;
    ASSERT_TRUE(out.open(error)) << error;
    VoiceState engine{1, SoundKind::Engine, 6.0, 0.0, 1.0f, 0.0f, true};
    VoiceState click{2, SoundKind::Ui, 0.05, 0.0, 1.0f, 0.5f, false};
    out.sync({engine, click});
    EXPECT_EQ(out.playing(), 2u);
    // The click is 50 ms long; the audio thread ends it (waiting real time: the device runs on its own).
    for (int i = 0; i < 200 && out.playing() != 1u; ++i) SDL_Delay(10);
    EXPECT_EQ(out.playing(), 1u);
    out.sync({});
    EXPECT_EQ(out.playing(), 0u);
    out.close();
    EXPECT_FALSE(out.is_open());
}

}  // namespace
