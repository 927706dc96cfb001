/*
 * Turns a contact with a vehicle into its effect: a CAR hit calls SpeenBoostnow, while a CARpart
 * hit detaches the part, calls EngineDie on its vehicle and plays a clip. ONCE lets one such
 * contact through; objects with other tags do not use it up.
 */
#include "aircraft/BulletDestryType.hpp"

#include "contract/SceneContract.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/fields/fields.hpp"
#include "world/VEHICLEcontrol.hpp"

void BulletDestryType::describe(pf::TypeBuilder<BulletDestryType>& t) {
    t.field("Soundlevel", pf::field(&BulletDestryType::Soundlevel));
    t.field("playsoundtyre", pf::field(&BulletDestryType::playsoundtyre));
    t.field("playsoundRandomHit", pf::field(&BulletDestryType::playsoundRandomHit));
}

void BulletDestryType::on_collision_enter(const pf::Collision& c) {
    if (!ONCE || !c.other) return;
    pf::Object& part = c.other->object();
    if (part.compare_tag(tag::CAR)) {
        if (auto* car = part.get_component<VEHICLEcontrol>()) car->SpeenBoostnow();
        ONCE = false;
    } else if (part.compare_tag(tag::CARpart)) {
        // The vehicle is looked up before the part leaves it: once detached nothing is above it.
        VEHICLEcontrol* car = part.get_component_in_parent<VEHICLEcontrol>();
        part.set_parent(nullptr, true);
        if (auto* body = part.get_component<pf::RigidBody>()) {
            // A kinematic body ignores gravity, so both settings are needed for the loose part to
            // fall.
            body->set_kinematic(false);
            body->set_use_gravity(true);
        }
        if (car) car->EngineDie();
        const auto& clips = part.name() == obj::cmp::Tyre1 ? playsoundtyre : playsoundRandomHit;
        // When no clip is picked the hit is silent, but it still counts and clears ONCE.
        if (const pf::AudioClip* const* clip = random().pick(clips))
            pf::play_clip_at_point(game(), *clip, object().position(), Soundlevel);
        ONCE = false;
    }
}
