#pragma once
// Short shakes of the camera rig, on "BOMBERPLANE": each shake plays one of two animation states of
// "CAManimation", picked at random.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

namespace pf {
class Animator;
}

class CameraShake : public pf::Component {
public:
    pf::Handle<pf::Animator> Anim1;  // the animator of "CAManimation"
    int ODD = 0;                     // last draw, 1 or 2

    static void describe(pf::TypeBuilder<CameraShake>& t);

    void on_start() override;

    void GunShake();
    void SmallShake();
    void MediumShake();
    void BigShake();

private:
    void shake(int kind);
};
