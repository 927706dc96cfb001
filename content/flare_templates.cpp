#include "content/flare_templates.hpp"

#include <string>

#include "contract/SceneContract.hpp"
#include "destruction/DestroyObjectTimer.hpp"
#include "platform/anim/animation.hpp"
#include "platform/anim/clip.hpp"
#include "platform/core/game.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/renderer.hpp"

namespace content {
namespace {

constexpr std::string_view kBurnClip = "FlareBurnOut";
constexpr std::string_view kMaterial = "FlareGlow";
constexpr float kSize = 1.2f;
constexpr float kDrag = 1.5f;  // flares slow down quickly and sink

pf::Object* build_flare(pf::Game& game, pf::Object* parent) {
    auto& assets = game.system<pf::Assets>();
    if (!assets.has_material(kMaterial))
        assets.define_material(pf::Material(std::string(kMaterial), pf::Color{1.0f, 0.97f, 0.75f, 1.0f}));
    pf::Object* o = game.create_object("Flares", parent);
    o->set_tag(tag::Flares);
    // A body without a collider: it flies and falls but never pushes the bomber it leaves.
    auto* rb = o->add_component<pf::RigidBody>();
    rb->set_mass(0.2f);
    rb->set_drag(kDrag);
    o->add_component<DestroyObjectTimer>()->DeleteTime = kFlareBurn;

    pf::Object* ball = game.create_object("Glow", o);
    ball->set_local_scale(pf::Vec3(kSize));
    auto* r = ball->add_component<pf::MeshRenderer>();
    r->set_mesh("Sphere");
    r->set_shared_material(assets.material(kMaterial));
    auto* burn = o->add_component<pf::Animation>();
    burn->set_clip(kBurnClip);

    pf::Object* trail = game.create_object("Trail", o);
    auto* ps = trail->add_component<pf::ParticleSystem>();
    ps->start_color = pf::Color{0.9f, 0.9f, 0.88f, 0.6f};
    // A straight stream: it draws no random numbers.
    ps->start_lifetime = 1.0f;
    ps->start_speed = 0.3f;
    ps->start_size = 0.8f;
    ps->shape_angle = 0.0f;
    ps->looping = true;
    ps->emission_rate = 14.0f;
    ps->max_particles = 20;
    ps->duration = kFlareBurn;
    return o;
}

}  // namespace

void register_flare_templates(pf::Game& game) {
    pf::AnimationClip burn{.name = std::string(kBurnClip),
                           .length = kFlareBurn,
                           .tracks = {{.path = "Glow",
                                       .property = pf::TrackProperty::Scale,
                                       .keys = {{0.0f, pf::Vec3(kSize)}, {kFlareBurn, pf::Vec3(kSize * 0.15f)}}}}};
    pf::register_animation_clip(std::move(burn));
    game.register_template(kFlareTemplate, build_flare);
}

}  // namespace content
