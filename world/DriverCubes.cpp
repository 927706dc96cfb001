/*
 * Hides the marker when it starts and, on ChangeTag, swaps its tag for a while through a delayed
 * ChangeBack.
 */
#include "world/DriverCubes.hpp"

#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"
#include "platform/render/renderer.hpp"

void DriverCubes::describe(pf::TypeBuilder<DriverCubes>& t) {
    t.method("ChangeTag", &DriverCubes::ChangeTag);
    t.field("ChangeBackTime", pf::field(&DriverCubes::ChangeBackTime));
}

void DriverCubes::on_start() {
    if (ChangeBackTime == 0.0f) ChangeBackTime = kDefaultBack;
    if (auto* r = object().get_component<pf::MeshRenderer>()) r->set_enabled(false);
}

void DriverCubes::ChangeTag() {
    object().set_tag(tag::DriveFocus);
    // A ChangeTag during the wait neither restarts nor doubles the timer: with the default, calls
    // at 0 s and 10 s both end at 33 s.
    if (object().active() && !is_invoking(&DriverCubes::ChangeBack)) invoke(&DriverCubes::ChangeBack, ChangeBackTime);
}

void DriverCubes::ChangeBack() { object().set_tag(tag::DriveCube); }
