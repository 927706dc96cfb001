/*
 * Reacts to the first entry that counts by changing the weapon's steering flag and swapping the
 * cameras; each link is optional and handled separately.
 */
#include "aircraft/ImpactDetector.hpp"

#include "aircraft/GuidedMissileControl.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"

void ImpactDetector::describe(pf::TypeBuilder<ImpactDetector>& t) {
    t.field("ActionCam", pf::field(&ImpactDetector::ActionCam));
    t.field("DroneCam", pf::field(&ImpactDetector::DroneCam));
    t.field("DroneMain", pf::field(&ImpactDetector::DroneMain));
}

void ImpactDetector::on_trigger_enter(pf::Collider& other) {
    if (!once) return;
    // Ignored entries return before once is cleared, so they don't use up the single reaction.
    for (std::string_view ignored : kIgnoredTags)
        if (other.object().compare_tag(ignored)) return;
    once = false;
    if (pf::Object* weapon = DroneMain.get()) {
        if (auto* control = weapon->get_component<GuidedMissileControl>()) control->TurnActive = false;
        else missing("GuidedMissileControl on DroneMain");
    }
    if (pf::Object* cam = ActionCam.get()) {
        cam->set_active(true);
        // Once detached, the camera no longer moves or disappears with its parent.
        cam->detach();
    }
    if (pf::Object* cam = DroneCam.get()) cam->set_active(false);
}
