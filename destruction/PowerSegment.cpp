/*
 * Replaces an intact segment with its loose parts. Start-up tags the object and hides the parts; a
 * matching trigger contact or a direct call then runs TotalDestroy, which undoes that hiding.
 * OnceOnly1 limits only the contact route, while OnceOnly2 limits only the stopping of the fan.
 */
#include "destruction/PowerSegment.hpp"

#include "contract/SceneContract.hpp"
#include "destruction/CraneCab.hpp"
#include "destruction/PartOps.hpp"
#include "destruction/RandomRotate.hpp"
#include "platform/physics/collider.hpp"
#include "platform/fields/fields.hpp"

using namespace destruction;

void PowerSegment::describe(pf::TypeBuilder<PowerSegment>& t) {
    using T = PowerSegment;
    t.field("Segment1", pf::field(&T::Segment1));
    t.field("Segment2", pf::field(&T::Segment2));
    t.field("Segment3", pf::field(&T::Segment3));
    t.field("PArtBits", pf::field(&T::PArtBits));
    t.field("PArtDust", pf::field(&T::PArtDust));
    t.field("OtherScriptDisable", pf::field(&T::OtherScriptDisable));
    t.field("CraneCabControl", pf::field(&T::CraneCabControl));
    t.field("DirectExpEffect", pf::field(&T::DirectExpEffect));
}

void PowerSegment::on_start() {
    object().set_tag(tag::PowerS2);
    OnceOnly1 = true;
    OnceOnly2 = true;
    MainSegmant = &object();
    for (const ObjectLink* s : {&Segment1, &Segment2, &Segment3}) hide(*s);
}

void PowerSegment::on_trigger_enter(pf::Collider& other) {
    if (!OnceOnly1) return;
    const pf::Object& o = other.object();
    if (o.compare_tag(tag::Ground) || o.compare_tag(tag::BuildingSegmant) || o.compare_tag(tag::DoorWindow)) {
        TotalDestroy();
        // Set here and not in TotalDestroy, so a break by direct call leaves the landing break
        // still armed.
        OnceOnly1 = false;
    }
}

bool PowerSegment::TotalDestroy() {
    if (CraneCabControl)
        if (auto* cab = object().get_component<CraneCab>()) cab->UnLinkCraneParts();
    // Falls back to its own object when MainSegmant is empty, as it is before on_start has run.
    if (pf::Object* main = MainSegmant ? MainSegmant.get() : &object()) {
        renderer_off(*main);
        enable_first<pf::BoxCollider>(main, false);
    }
    for (const ObjectLink* s : {&Segment1, &Segment2, &Segment3}) {
        // Detached before being shown, so the parts are already outside the segment's hierarchy
        // when they become active.
        release(*s);
        show(*s);
    }
    show(PArtBits);
    show(PArtDust);
    if (OnceOnly2 && OtherScriptDisable)
        if (auto* fan = OtherScriptDisable->get_component<RandomRotate>()) {
            fan->set_enabled(false);
            // Cleared only once a RandomRotate was really found and disabled; until then a later
            // break tries again.
            OnceOnly2 = false;
        }
    return stages.note(true, "TotalDestroy");
}
