// The falling pieces of aircraft and helicopters: a piece that sinks after a while and explodes on the
// ground, a piece that explodes at every contact, and a breakable part that throws shrapnel after its
// eleventh "AAplane" collision, or at once in a nuclear damage volume.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"
#include "support/test_game.hpp"
#include "world/DeleteObjectWhileMoving.hpp"
#include "world/PlaneCrash.hpp"
#include "world/PlaneHitG.hpp"
#include "world/Planemove.hpp"
#include "world/WorldTypes.hpp"

namespace {

// A level game whose scenes hold the level objects plus whatever the test's `place` adds. The
// constructor ends by loading the scene, so `place` has already run when a test gets its Sky, and
// the pointers it filled through reference captures can be used at once. Types, templates and the
// scene builder have to be set up before that load.
struct Sky : testsupport::TestGame {
    std::function<void(pf::Game&)> place;
    explicit Sky(std::function<void(pf::Game&)> p) : place(std::move(p)) {
        register_world_types();
        // Pieces with a floating body, so their velocity can be read.
        for (const char* name : {"Boom", "Boom2", "Shard", "Shard2", "Chunk"})
            game.register_template(name, [name](pf::Game& g, pf::Object* parent) {
                // The name is captured by value because this callback outlives the loop; the
                // pointer stays good because it points at a string literal.
                pf::Object* o = g.create_object(name, parent);
                o->add_component<pf::SphereCollider>(0.2f);
                // Without gravity, a velocity read back is the one the breaking part gave, with no
                // fall added to it.
                o->add_component<pf::RigidBody>()->set_use_gravity(false);
                return o;
            });
        // The callback keeps `this`, which holds because the base class cannot be copied. It calls
        // `place` without testing it, so a Sky needs a callable function.
        build_level_scenes_with([this](pf::Game& g) { place(g); });
        load();
    }
    int count(std::string_view name) {
        // Every created piece carries a sphere collider.
        std::vector<pf::SphereCollider*> all;
        game.find_all_of_type(all);
        int n = 0;
        // Names must match exactly, so counting "Boom" leaves "Boom2" out.
        for (const pf::SphereCollider* c : all) n += c->object().name() == name;
        return n;
    }
};

// Makes the other side of a contact. It lies 600 below the pieces, so it touches none by itself;
// the tests hand it to the handlers directly.
pf::Collider* tagged(pf::Game& g, const char* name, std::string_view tag) {
    pf::Object* o = g.create_object(name);
    o->set_tag(tag);
    o->set_position({0, -500, 0});
    return o->add_component<pf::BoxCollider>(pf::Vec3(1.0f));
}

// Makes the object under test: kinematic and without gravity, so it stays at its height and the
// contacts it gets are those the test makes.
pf::Object* piece(pf::Game& g, const char* name, pf::Object* parent = nullptr) {
    pf::Object* o = g.create_object(name, parent);
    o->set_position({0, 100, 0});
    o->add_component<pf::BoxCollider>(pf::Vec3(1.0f));
    auto* b = o->add_component<pf::RigidBody>();
    b->set_kinematic(true);
    b->set_use_gravity(false);
    return o;
}

// The first piece runs on the clock: with timeLeft 1 and destroyTime 2 it is solid at 0.9 s, a
// trigger at 1.1 s, still there at 2.9 s and gone at 3.2 s. The second piece is for the ground
// contact and keeps its default times.
TEST(AircraftPieces, AFallingPieceSinksAfterItsTimeAndExplodesOnTheGround) {
    PlaneCrash* p = nullptr;
    PlaneCrash* q = nullptr;
    pf::Collider* ground = nullptr;
    pf::Collider* roof = nullptr;
    Sky t([&](pf::Game& g) {
        p = piece(g, "Piece")->add_component<PlaneCrash>();
        p->timeLeft = 1.0f;
        p->destroyTime = 2.0f;
        q = piece(g, "OnGround")->add_component<PlaneCrash>();
        q->Explosion2 = {"Boom"};
        q->Explosion22 = {"Boom2"};
        ground = tagged(g, "Ground", tag::Ground);
        roof = tagged(g, "Roof", tag::ROOF);
    });
    // The handle turns false when the object is removed; the raw pointer `p` would dangle by the
    // last check.
    const pf::Handle<pf::Object> piece_h = &p->object();
    t.step_game_seconds(0.9);
    EXPECT_FALSE(piece_h->get_component<pf::Collider>()->is_trigger());
    t.step_game_seconds(0.2);
    EXPECT_TRUE(piece_h->get_component<pf::Collider>()->is_trigger()) << "it sinks through what it lies on";
    t.step_game_seconds(1.8);
    EXPECT_TRUE(piece_h);
    t.step_game_seconds(0.3);
    EXPECT_FALSE(piece_h) << "removed destroyTime later";

    // The roof comes first: if it set the piece off too, the counts after the ground contact would
    // not show which of the two did it.
    q->on_trigger_enter(*roof);
    EXPECT_TRUE(q->object().active_self()) << "only the ground";
    q->on_trigger_enter(*ground);
    EXPECT_EQ(t.count("Boom"), 1);
    EXPECT_EQ(t.count("Boom2"), 1);
    EXPECT_FALSE(q->object().active_self());
}

TEST(AircraftPieces, AnExplodingPieceExplodesAtEveryContactWithWhatItStrikes) {
    struct Case {
        std::string_view tag;
        int explosions;  // after two contacts
    } cases[] = {{tag::Ground, 2}, {tag::BuildingSegment, 2}, {tag::WaterRiver, 2}, {tag::ROOF, 2}, {tag::Tree, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag));
        PlaneHitG* h = nullptr;
        PlaneHitG* empty = nullptr;
        pf::Collider* what = nullptr;
        // A new game for each tag, so explosions of the case before are not counted.
        Sky t([&](pf::Game& g) {
            h = piece(g, "Piece")->add_component<PlaneHitG>();
            h->PlaneExp = {{"Boom"}};
            empty = piece(g, "NoList")->add_component<PlaneHitG>();
            what = tagged(g, "What", c.tag);
        });
        h->on_trigger_enter(*what);
        h->on_trigger_enter(*what);  // it bounced
        // A piece whose PlaneExp was never filled must take the contact without failing and add
        // nothing: for Ground the total stays at the 2 from the first piece.
        empty->on_trigger_enter(*what);
        EXPECT_EQ(t.count("Boom"), c.explosions);
    }
}

// The cases differ in the speed of the Explode pieces: they take the 30 of the Planemove above
// only when choppercrash is set and there is such a parent; otherwise they start at rest.
TEST(AircraftPieces, ABreakablePartBreaksAtItsEleventhHitOnceAndThrowsItsPieces) {
    struct Case {
        const char* name;
        bool choppercrash, under_plane;
        float explode_speed;
    } cases[] = {
        {"at rest", false, true, 0.0f},
        {"with the aircraft above", true, true, 30.0f},
        {"no aircraft above: at rest", true, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteObjectWhileMoving* d = nullptr;
        pf::Collider* hit = nullptr;
        pf::Collider* other = nullptr;
        Sky t([&](pf::Game& g) {
            pf::Object* parent = nullptr;
            if (c.under_plane) {
                parent = g.create_object("Aircraft");
                parent->add_component<Planemove>()->mySpeed = 30.0f;
                parent->set_active(false);  // only its speed is read
            }
            pf::Object* part = piece(g, "Part");
            part->set_euler({0, 90, 0});  // its right axis points along -z
            d = part->add_component<DeleteObjectWhileMoving>();
            d->Srapnal = {"Shard"};
            d->Srapnal2 = {"Shard2"};
            d->Explode = {{"Chunk"}};
            d->SrapnalSpeed = 12.0f;
            d->choppercrash = c.choppercrash;
            if (parent) {
                parent->set_active(true);
                part->set_parent(parent, true);
            }
            hit = tagged(g, "Hit", tag::AAplane);
            other = tagged(g, "Other", tag::Ground);
        });
        pf::Collision by_hit, by_other;
        by_hit.other = hit;
        by_other.other = other;
        const pf::Handle<pf::Object> part = &d->object();
        // Contacts with another tag come first and must not count. If they did, 5 and 10 would
        // make 15 and the part would break before the check for ten hits.
        for (int i = 0; i < 5; ++i) d->on_collision_enter(by_other);
        for (int i = 0; i < 10; ++i) d->on_collision_enter(by_hit);
        EXPECT_EQ(t.count("Shard"), 0) << "ten hits leave it at 0";
        d->on_collision_enter(by_hit);
        // The twelfth hit arrives in the same frame, while the part still exists, so the part
        // itself has to remember that it is broken.
        d->on_collision_enter(by_hit);
        EXPECT_EQ(t.count("Shard"), 1);
        EXPECT_EQ(t.count("Chunk"), 1) << "never again";
        EXPECT_FALSE(d->object().get_component<pf::Collider>()->enabled());
        // A yaw of 90 degrees turns (1, 0, 0) into (cos 90, 0, -sin 90) = (0, 0, -1), so the
        // shards must fly at (0, 0, -12).
        const pf::Vec3 right{0, 0, -1};
        for (const char* s : {"Shard", "Shard2"}) {
            const auto* b = t.game.find(s)->get_component<pf::RigidBody>();
            EXPECT_NEAR(pf::distance(b->velocity(), right * 12.0f), 0.0f, 1e-3f) << s;
            // A w of 1 is the identity rotation. Had the shard copied the part's 90 degree yaw, w
            // would be cos 45, about 0.707.
            EXPECT_NEAR(t.game.find(s)->rotation().w, 1.0f, 1e-5f) << "no rotation";
        }
        const auto* chunk = t.game.find("Chunk")->get_component<pf::RigidBody>();
        EXPECT_NEAR(pf::distance(chunk->velocity(), right * c.explode_speed), 0.0f, 1e-3f);
        // The removal shows only after a frame, which is why `d` could still be read above.
        t.game.step_frame();
        EXPECT_FALSE(part);
    }
}

// This part is not turned, so its right axis is +x and the speeds can be read from x alone: 12
// from SrapnalSpeed for the shard and 4 from humanSpeed for the chunk. No aircraft is above it.
TEST(AircraftPieces, ANuclearVolumeBreaksThePartAtOnce) {
    DeleteObjectWhileMoving* d = nullptr;
    pf::Collider* nuke = nullptr;
    Sky t([&](pf::Game& g) {
        pf::Object* part = piece(g, "Part");
        d = part->add_component<DeleteObjectWhileMoving>();
        d->Srapnal = {"Shard"};
        d->Srapnal2 = {"Shard2"};
        d->Explode = {{"Chunk"}};
        d->SrapnalSpeed = 12.0f;
        d->humanSpeed = 4.0f;
        nuke = tagged(g, "Nuke", tag::Nukedamage);
    });
    const pf::Handle<pf::Object> part = &d->object();
    d->on_trigger_enter(*nuke);
    // The second contact must not throw another set, even though the part is still there until the
    // next frame.
    d->on_trigger_enter(*nuke);
    EXPECT_EQ(t.count("Shard"), 1);
    EXPECT_EQ(t.count("Chunk"), 1);
    EXPECT_NEAR(t.game.find("Chunk")->get_component<pf::RigidBody>()->velocity().x, 4.0f, 1e-3f);
    EXPECT_NEAR(t.game.find("Shard")->get_component<pf::RigidBody>()->velocity().x, 12.0f, 1e-3f);
    t.game.step_frame();
    EXPECT_FALSE(part);
}

}  // namespace
