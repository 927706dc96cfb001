// The placeholder sounds: every kind is audible, bounded and reproducible.
#include <gtest/gtest.h>

#include <cmath>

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
