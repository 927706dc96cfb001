/*
 * Swaps placeholders for content in stages: on_create hides both content objects, and ShowContent
 * shows them and schedules HideObjects, which switches the placeholders off.
 */
#include "level/WaterCube.hpp"

#include "platform/core/game.hpp"
#include "platform/render/renderer.hpp"
#include "platform/fields/fields.hpp"

namespace {
void set_active(const pf::Handle<pf::Object>& link, bool on) {
    if (pf::Object* o = link.get()) o->set_active(on);
}
}  // namespace

void WaterCube::describe(pf::TypeBuilder<WaterCube>& t) {
    t.method("ShowContent", &WaterCube::ShowContent).method("HideObjects", &WaterCube::HideObjects);
    t.field("Content", pf::field(&WaterCube::Content))
        .field("Content2", pf::field(&WaterCube::Content2))
        .field("HideObjectHolders", pf::field(&WaterCube::HideObjectHolders));
}

void WaterCube::on_create() {
    // Turns off the mesh alone; the object itself is not deactivated here.
    if (auto* mesh = object().get_component<pf::MeshRenderer>()) mesh->set_enabled(false);
    set_active(Content, false);
    set_active(Content2, false);
}

void WaterCube::ShowContent() {
    set_active(Content, true);
    // Content and placeholders overlap for the delay, so the section is not left empty in between.
    invoke(&WaterCube::HideObjects, kHideDelay);
    set_active(Content2, true);
}

void WaterCube::HideObjects() { set_active(HideObjectHolders, false); }
