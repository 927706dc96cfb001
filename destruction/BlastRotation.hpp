#pragma once
// The random tumble a blast gives a loose object or a dying bird.
// Declared with only the operation an animal's death calls (by name); the tumble itself comes with the
// component's own work.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

class BlastRotation : public pf::Component {
public:
    int bird_tumbles = 0;  // BlastBird calls so far
    // Starts a bird's one-second tumble.
    void BlastBird() { ++bird_tumbles; }
    static void describe(pf::TypeBuilder<BlastRotation>& t) { t.method("BlastBird", &BlastRotation::BlastBird); }
};
