#pragma once
// An animal or bird of the "Nature" kind (its collider tagged "Nature"). A round or a blast kills it
// once: the "EATEN" effect, its death animation, it falls and tumbles away, and it is gone 6 s later.
// The damage operation returns whether its stage ran.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

namespace pf {
class Animator;
}  // namespace pf

class FlamingoDie : public pf::Component {
public:
    bool Once = true;  // alive
    pf::Handle<pf::Animator> Anim;  // the object's animator, taken before the first frame

    void on_start() override;
    bool NatureDie();
    void DIEnow();  // the animal leaves the scene (with its "EATEN" effect)

    static void describe(pf::TypeBuilder<FlamingoDie>& t);
    contract::StageLog stages;
};
