#include "menu/OfficeExtras.hpp"

#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/fields.hpp"

void TouchObjects::describe(pf::TypeBuilder<TouchObjects>& t) {
    t.field("CAM", pf::field(&TouchObjects::CAM)).field("Maskedlayers", pf::field(&TouchObjects::Maskedlayers));
}

void TouchObjects::on_physics_step() {
    const pf::Input& input = game().system<pf::Input>();
    pf::Object* cam_object = CAM.get();
    const pf::Camera* cam = cam_object ? cam_object->get_component<pf::Camera>() : nullptr;
    if (!cam || input.touch_count() == 0) return;
    const pf::Ray ray = cam->screen_point_to_ray(input.touch(0).position);
    pf::RaycastHit hit;
    on_ground = game().system<pf::Physics>().raycast(ray.origin, ray.direction, 100000.0f, Maskedlayers, hit) &&
                hit.object() && hit.object()->compare_tag(tag::Ground);
}
