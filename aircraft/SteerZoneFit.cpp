/*
 * Moves the object along local x and resizes its box collider whenever the camera's aspect differs
 * from `fitted_`, so a physics step with an unchanged aspect returns early.
 */
#include "aircraft/SteerZoneFit.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/fields/fields.hpp"

void SteerZoneFit::describe(pf::TypeBuilder<SteerZoneFit>& t) {
    t.field("View", pf::field(&SteerZoneFit::View))
        .field("Centre", pf::field(&SteerZoneFit::Centre))
        .field("Width", pf::field(&SteerZoneFit::Width));
}

void SteerZoneFit::fit() {
    const pf::Camera* cam = View.get();
    if (!cam) return;
    const float aspect = cam->aspect();
    if (!(aspect > 0.0f) || aspect == fitted_) return;
    const bool first = fitted_ == 0.0f;
    fitted_ = aspect;
    const float k = aspect / kReferenceAspect;
    // Skipped on the first fit alone: after another aspect was fitted, a return to 16:9 must run
    // on to undo it.
    if (first && std::abs(k - 1.0f) < 1e-4f) return;  // a 16:9 screen: the zone is as laid out
    const float side = Centre < 0.0f ? -1.0f : 1.0f;
    // Centre 9, Width 8 at 4:3: k is 0.75, inner 5 * 0.75 = 3.75, outer stays 13, so x is 8.375
    // and the box 9.25 wide.
    const float inner = (std::abs(Centre) - Width * 0.5f) * k;
    const float outer = (std::abs(Centre) + Width * 0.5f) * std::max(k, 1.0f);
    pf::Vec3 p = object().local_position();
    p.x = side * (inner + outer) * 0.5f;
    object().set_local_position(p);
    if (auto* box = object().get_component<pf::BoxCollider>()) {
        pf::Vec3 size = box->size();
        size.x = outer - inner;
        box->set_size(size);
    }
}
