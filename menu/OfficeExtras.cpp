/*
 * Casts a ray from the first touch on each physics step and records whether it hit an object
 * tagged as ground.
 */
#include "menu/OfficeExtras.hpp"

#include "contract/SceneContract.hpp"
#include "menu/MenuLinks.hpp"
#include "platform/core/game.hpp"
#include "platform/input/input.hpp"
#include "platform/fields/fields.hpp"

void TouchObjects::describe(pf::TypeBuilder<TouchObjects>& t) {
    t.field("CAM", pf::field(&TouchObjects::CAM)).field("Maskedlayers", pf::field(&TouchObjects::Maskedlayers));
}

void TouchObjects::on_physics_step() {
    const pf::Input& input = game().system<pf::Input>();
    // Without a touch the previous result stays in on_ground; a ray that hits nothing sets it to
    // false.
    if (input.touch_count() == 0) return;
    pf::Object* hit = menu::tap_ray(CAM, input.touch(0).position, Maskedlayers);
    on_ground = hit && hit->compare_tag(tag::Ground);
}
