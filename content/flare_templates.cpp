/*
 * Defines the flare template: a falling body with a glowing ball, a smoke trail and a timer.
 * kFlareBurn sets the timer, the length of the shrinking clip and the trail's duration, so
 * changing it keeps the three in step. The clip reaches the ball by name, so the clip's name and
 * the child's name have to match between the builder and the registration.
 */
#include "content/flare_templates.hpp"

#include <string>

#include "content/grey_box.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/DestroyObjectTimer.hpp"
#include "platform/anim/animation.hpp"
#include "platform/anim/clip.hpp"
#include "platform/core/game.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/rigidbody.hpp"

namespace content {
namespace {

constexpr std::string_view kBurnClip = "FlareBurnOut";
constexpr std::string_view kMaterial = "FlareGlow";
constexpr pf::Vec4 kGlow{1.0f, 0.97f, 0.75f, 1.0f};
constexpr float kSize = 1.2f;
constexpr float kDrag = 1.5f;  // flares slow down quickly and sink

pf::Object* build_flare(pf::Game& game, pf::Object* parent) {
    pf::Object* o = game.create_object("Flares", parent);
    o->set_tag(tag::Flares);
    // A body without a collider: it flies and falls but never pushes the bomber it leaves.
    auto* rb = o->add_component<pf::RigidBody>();
    rb->set_mass(0.2f);
    rb->set_drag(kDrag);
    o->add_component<DestroyObjectTimer>()->DeleteTime = kFlareBurn;

    // The clip scales this child alone, through its path "Glow", so the smoke trail beside it
    // keeps its size.
    grey_box(game, o, "Glow", "Sphere", kMaterial, kGlow, {}, pf::Vec3(kSize));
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
    // 14 puffs a second that live for 1 second make about 14 at a time, below the cap of 20.
    ps->emission_rate = 14.0f;
    ps->max_particles = 20;
    ps->duration = kFlareBurn;
    return o;
}

}  // namespace

void register_flare_templates(pf::Game& game) {
    // The first key equals the size the ball is built with, so it does not jump when the clip
    // starts; it ends at 1.2 * 0.15 = 0.18.
    pf::AnimationClip burn{.name = std::string(kBurnClip),
                           .length = kFlareBurn,
                           .tracks = {{.path = "Glow",
                                       .property = pf::TrackProperty::Scale,
                                       .keys = {{0.0f, pf::Vec3(kSize)}, {kFlareBurn, pf::Vec3(kSize * 0.15f)}}}}};
    pf::register_animation_clip(std::move(burn));
    game.register_template(kFlareTemplate, build_flare);
}

}  // namespace content
