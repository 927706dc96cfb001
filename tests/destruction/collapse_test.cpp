// Collapsing structures: a building segment's first hit and its collapse floor by floor (drags, spins,
// the window blow-out, the debris routine that ends the spinning), the mends (a settled building does
// not spin again, a zero axis turns nothing), building pieces, power stations with their costs, power
// segments, crane cabs and big structures.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "contract/PrefKeys.hpp"
#include "destruction/BigStructureBrake.hpp"
#include "destruction/CraneCab.hpp"
#include "destruction/DestroyAllwindows.hpp"
#include "destruction/PowerSegment.hpp"
#include "destruction/PowerStationMain.hpp"
#include "destruction/RandomRotate.hpp"
#include "destruction/SegmentControl.hpp"
#include "destruction/SegmentEffect.hpp"
#include "destruction/WindowDoor.hpp"
#include "level/LEVELtargets.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/collider.hpp"
#include "tests/destruction/structure_game.hpp"

namespace {

using namespace structtest;

// Both lookups are dereferenced unchecked, so the block must hold a "RoofSegment" descendant with
// a SegmentControl; otherwise the test crashes instead of reporting a failure.
SegmentControl& segment_of(pf::Object& block) {
    return *block.find_descendant("RoofSegment")->get_component<SegmentControl>();
}
// Reads each floor link through the member pointers in kFloors and leaves out empty links. The
// result is therefore packed: index i stands for floor i + 1 as long as the missing floors are the
// topmost ones, as in the four-floor flats.
std::vector<pf::Object*> floors_of(const SegmentControl& s) {
    std::vector<pf::Object*> out;
    for (const auto& f : SegmentControl::kFloors)
        if (pf::Object* o = (s.*f.link).get()) out.push_back(o);
    return out;
}
float drag_of(const pf::Object* o) { return o->get_component<pf::RigidBody>()->drag(); }

// Signed turn in degrees about (1, 1, 1), the only direction a spin axis of three equal draws has.
float turn_about_diagonal(const pf::Quat& q) {
    // A quaternion and its negation describe the same rotation. Taking |w| gives the shorter turn,
    // 0 to 180 degrees, and the sign below compares the direction of v with the sign of w, so both
    // forms give the same answer. A turn beyond 180 degrees would come back as the shorter one the
    // other way.
    const pf::Vec3 v{q.x, q.y, q.z};
    const float angle = 2.0f * std::atan2(glm::length(v), std::fabs(q.w)) * 180.0f / 3.14159265f;
    const float sign = (glm::dot(v, pf::Vec3(1.0f)) >= 0.0f) == (q.w >= 0.0f) ? 1.0f : -1.0f;
    return sign * angle;
}

// ---- the first hit

TEST_F(StructureScene, TheFirstHitLoosensTheSegmentAndDropsSomePieces) {
    pf::Object* block = make(content::ApartmentBlock, {30.0f, 0.0f, 30.0f});
    SegmentControl& s = segment_of(*block);
    EXPECT_TRUE(s.StopRot);
    EXPECT_FALSE(s.RoofSegmant1->get_component<pf::BoxCollider>()->enabled()) << "off before the first frame";
    // Roof pieces: 3 of a draw over 2..3 drops one; the antenna: 4 of a draw over 1..4.
    force({3, 2, 2, 3, 4});
    // The five queued draws are spent in the order of the pieces listed below: 3, 2, 2, 3 for the
    // four roof pieces and 4 for the upper segment. The first, fourth and fifth pieces therefore
    // drop.
    ASSERT_TRUE(s.SegmentSemiDes());
    EXPECT_TRUE(s.SecondHit);
    EXPECT_TRUE(s.StopRot) << "no collapse yet";
    EXPECT_EQ(s.object().tag_name(), tag::ROOF);
    struct Piece {
        // A reference to the segment's own link, so a Piece must not outlive the segment.
        const pf::Handle<pf::Object>& link;
        bool dropped;
    };
    for (const Piece& p : {Piece{s.RoofSegmant1, true}, Piece{s.RoofSegmant2, false}, Piece{s.RoofSegmant3, false},
                           Piece{s.RoofSegmant4, true}, Piece{s.UpperSegment1, true}}) {
        SCOPED_TRACE(p.link->name());
        EXPECT_EQ(falls(p.link.get()), p.dropped);
        // A dropped piece is also cut from its parent, while a kept one stays attached and moves
        // with the segment.
        EXPECT_EQ(p.link->parent() == nullptr, p.dropped);
    }
    EXPECT_TRUE(s.RoofSegmant1->get_component<pf::BoxCollider>()->enabled());
    EXPECT_FALSE(s.RoofSegmant2->get_component<pf::BoxCollider>()->enabled());
    // The segment itself comes loose on the first hit, with its own drag, although its floors do
    // not move yet.
    EXPECT_TRUE(falls(&s.object()));
    EXPECT_FLOAT_EQ(drag_of(&s.object()), SegmentControl::kLooseDrag);
    for (pf::Object* f : floors_of(s)) EXPECT_FALSE(falls(f)) << "the floors still stand";
}

TEST_F(StructureScene, AHitResetsTheCaptureOfItsBuilding) {
    pf::Object* block = make(content::ApartmentBlock, {30.0f, 0.0f, 30.0f});
    SegmentControl& s = segment_of(*block);
    pf::Object* flag = game.create_object("CaptureTarget");
    auto* target = flag->add_component<LEVELtargets>();
    target->TargetName = "TestTower";
    target->BuildingCapture = true;
    game.step_frame();
    // The key is built from the target's name and the scene, so it matches what the hit resets
    // only while the fixture plays AREA3 and TargetName is the same text.
    const auto key = prefs::target_done_key("TestTower", scene::AREA3);
    // A capture counts as held when the value stored under the key equals the key's own name; the
    // checks below look for any other value.
    game.prefs().set_string(key.name, key.name);  // held
    s.CapturePoint = flag;
    ASSERT_TRUE(s.SegmentSemiDes());
    EXPECT_NE(game.prefs().get_string(key.name), key.name) << "no longer held";
    EXPECT_NE(game.prefs().get_string(key.name).find(" EDIT "), std::string::npos);

    // Captured again while the building falls: a later hit still takes it back.
    ASSERT_TRUE(s.SegmentDestroy());
    game.prefs().set_string(key.name, key.name);
    // The call returns false because the collapse is already running, yet the capture must still
    // be reset. The reset may therefore not depend on the hit being accepted.
    EXPECT_FALSE(s.SegmentSemiDes()) << "the collapse is not restarted";
    EXPECT_NE(game.prefs().get_string(key.name), key.name) << "reset after the collapse began";
}

// ---- the collapse

// The flats of four floors and the tower of six: every floor falls, upper ones slower, and blows out.
TEST_F(StructureScene, ABuildingsFloorsFallAndBlowOutTheirWindowsOneAfterTheOther) {
    const struct {
        std::string_view tmpl;
        int floors;
    } blocks[] = {{content::ApartmentBlock, content::kApartmentFloors}, {content::TowerBlock, content::kTowerFloors}};
    for (const auto& b : blocks) {
        SCOPED_TRACE(std::string(b.tmpl));
        pf::Object* block = make(b.tmpl, {30.0f, 0.0f, 30.0f});
        SegmentControl& s = segment_of(*block);
        // Collected before the hit and used until the block is destroyed, so the collapse may hide
        // a floor or empty it but must not destroy it.
        const std::vector<pf::Object*> floors = floors_of(s);
        ASSERT_EQ(floors.size(), static_cast<std::size_t>(b.floors));
        // Nothing has hit this segment before, so SecondHit can be true afterwards only if the
        // total hit did the work of the first hit as well.
        ASSERT_TRUE(s.SegmentDestroy());  // a total hit: the first hit runs first
        EXPECT_TRUE(s.SecondHit);
        EXPECT_FALSE(s.StopRot);
        EXPECT_EQ(s.object().tag_name(), tag::ROOF) << "a total hit does not retag";

        // Shatter times of every pane, and when the stair hut and each floor lost its mesh.
        std::map<const pf::Object*, double> shattered;
        // Called after each frame. emplace keeps an existing entry, so each pane retains the time
        // of the first frame in which it was seen shattered.
        auto note = [&] {
            for (pf::Object* f : floors)
                for (const char* w : {"Window1", "Window2", "Window3", "Window4"})
                    if (pf::Object* pane = f->find_child(w); pane && pane->get_component<WindowDoor>()->DestroyTotal1)
                        shattered.emplace(pane, game.time().time);
        };
        game.step_frame();
        // One drag per floor from the lowest up. The flats use the first four, 1.5 to 3.0, and the
        // tower all six.
        const float drags[] = {1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 3.8f};
        for (std::size_t i = 0; i < floors.size(); ++i) {
            SCOPED_TRACE(floors[i]->name());
            EXPECT_TRUE(falls(floors[i]));
            EXPECT_FLOAT_EQ(drag_of(floors[i]), drags[i]) << "upper floors fall slower";
        }
        // These flags start true and turn false when their floor is released. For the flats O1 to
        // O4 are false and O5 and O6 stay true, because there is no floor behind them.
        const bool released[] = {s.O1, s.O2, s.O3, s.O4, s.O5, s.O6};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(released[i], i >= b.floors) << "floor " << i + 1 << " (floors that are not there are skipped)";
        // In the component Once is true until the blow-out has started, so false here means that
        // it has run.
        pf::Object* hut = s.SubRoofSeg.get();
        EXPECT_FALSE(hut->get_component<DestroyAllwindows>()->Once) << "the stair hut blows out with floor 1";
        EXPECT_TRUE(hut->find_child("HutWindow1")->get_component<WindowDoor>()->DestroyTotal1) << "its first window at once";

        for (int i = 0; i < 150; ++i) {
            game.step_frame();
            note();
        }
        // Which floors blow out depends on how the falling bodies meet, so a floor that has not
        // blown out is skipped and the total is checked after the loop.
        int blown = 0;
        for (pf::Object* f : floors) {
            SCOPED_TRACE(f->name());
            if (f->get_component<DestroyAllwindows>()->Once) continue;
            ++blown;
            EXPECT_FALSE(drawn(f)) << "the floor's own mesh goes";
            EXPECT_FALSE(f->find_child("Chunk1")) << "its broken pieces are released";
            std::vector<double> times;
            for (const char* w : {"Window1", "Window2", "Window3", "Window4"}) {
                auto it = shattered.find(f->find_child(w));
                // Must be an ASSERT, because the iterator is dereferenced on the next line.
                ASSERT_NE(it, shattered.end()) << w << " shattered";
                times.push_back(it->second);
            }
            for (std::size_t k = 1; k < times.size(); ++k) {
                EXPECT_GE(times[k], times[k - 1]) << "in order";
                // Times are noted once per frame, so a gap can look slightly longer than the one
                // drawn. With a largest gap of 0.4 s the limit is 0.421 s.
                EXPECT_LE(times[k] - times[k - 1], DestroyAllwindows::kWindowGapMax + 0.021) << "0 to 0.4 s apart";
            }
        }
        EXPECT_GE(blown, 2) << "falling floors meet each other";

        // The debris routine ends the spinning 5.5 to 8 s after the collapse started.
        EXPECT_FALSE(s.StopRot);
        // These 8 s come on top of the frames already stepped, so even the longest delay has
        // passed.
        game.step_seconds(8.0);
        EXPECT_TRUE(s.StopRot);
        EXPECT_TRUE(floors[0]->find_child("Debry1")->active()) << "every floor showed its debris";
        EXPECT_TRUE(floors.back()->find_child("Debry2")->active());
        // Destruction takes effect at the end of a frame, so one more frame is stepped before the
        // next block is built on the same spot.
        game.destroy(block);
        game.step_frame();
    }
}

// The first partial hit only sets SecondHit, and the next one finds it set and starts the
// collapse. This route clears the ROOF tag, unlike a total hit on an untouched segment.
TEST_F(StructureScene, TwoPartialHitsCollapseASegmentAndRetagIt) {
    pf::Object* block = make(content::ApartmentBlock, {30.0f, 0.0f, 30.0f});
    SegmentControl& s = segment_of(*block);
    ASSERT_TRUE(s.SegmentSemiDes());
    EXPECT_FALSE(s.collapsing());
    ASSERT_TRUE(s.SegmentSemiDes());
    EXPECT_TRUE(s.collapsing());
    EXPECT_FALSE(s.StopRot);
    EXPECT_EQ(s.object().tag_name(), "Untagged");
}

TEST_F(StructureScene, ASettledBuildingDoesNotSpinAgainWhenHitLater) {
    pf::Object* block = make(content::ApartmentBlock, {30.0f, 0.0f, 30.0f});
    SegmentControl& s = segment_of(*block);
    ASSERT_TRUE(s.SegmentDestroy());
    // Longer than the 8 s the debris routine may take, so the spinning has ended whatever delay
    // was drawn.
    game.step_seconds(9.0);
    ASSERT_TRUE(s.StopRot) << "settled";
    const float ra = s.RA;
    // Both kinds of hit must be refused before they clear StopRot or draw new axes.
    EXPECT_FALSE(s.SegmentDestroy());
    EXPECT_FALSE(s.SegmentSemiDes());
    EXPECT_TRUE(s.StopRot);
    EXPECT_EQ(s.RA, ra) << "no new spin drawn";
    game.step_seconds(10.0);
    EXPECT_TRUE(s.StopRot) << "nothing restarts the spinning, and nothing would end it again";
}

// Floors without bodies, so that only the spin turns them.
struct SpinCase {
    const char* name;
    // One whole number per axis, used for all three of its components. Its sign sets the direction
    // of the turn and its size does not change the speed.
    int ra, ra1, ra2;
    float ts[4];
    float turn[7];  // after one second: the segment, then floors 1 to 6
};

TEST_F(StructureScene, FloorsSpinAboutTheirDrawnAxesAndAZeroAxisTurnsNothing) {
    // In the first case floor 2 turns by -2 / 1.1, about -1.82 degrees: the minus comes from the
    // draw of -20, the 2 from the second speed draw, and 1.1 is that floor's divisor. Floor 4 has
    // the zero axis and stays still. The second case gives every axis zero but high speeds, so any
    // turn would show clearly.
    const std::vector<SpinCase> cases{
        {"three axes", 10, -20, 0, {1, 2, 3, 4},
         {1.0f, 1.0f, -2.0f / 1.1f, 3.0f / 1.2f, 0.0f, -2.0f / 1.4f, 2.0f / 1.4f}},
        {"every axis zero", 0, 0, 0, {8, 8, 8, 8}, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.name);
        pf::Object* seg = game.create_object("Segment");
        auto* s = seg->add_component<SegmentControl>();
        // Pointers to the component's own links, so that the loop below fills the links themselves
        // and not copies.
        pf::Handle<pf::Object>* lower[] = {&s->SegmentLower1, &s->SegmentLower2, &s->SegmentLower3,
                                           &s->SegmentLower4, &s->SegmentLower5, &s->SegmentLower6};
        // The segment goes in first so that the indices match SpinCase::turn.
        std::vector<pf::Object*> floors{seg};
        for (auto* l : lower) {
            *l = game.create_object("Floor");
            floors.push_back(l->get());
        }
        // The first frame runs before draws are forced, so that start-up work cannot use up the
        // values meant for the collapse.
        game.step_frame();
        // The axes are queued before the four speeds.
        force({c.ra, c.ra1, c.ra2});
        for (float t : c.ts) game.random().force_float(t);
        ASSERT_TRUE(s->SegmentDestroy());
        game.step_seconds(1.0);
        for (std::size_t i = 0; i < floors.size(); ++i) {
            SCOPED_TRACE(i);
            const pf::Quat q = floors[i]->rotation();
            // Normalising a zero axis would divide by zero and spread NaN into the rotation, which
            // this and the length check catch.
            EXPECT_TRUE(pf::finite(q));
            EXPECT_NEAR(glm::length(q), 1.0f, 1e-4f);
            EXPECT_NEAR(turn_about_diagonal(q), c.turn[i], 0.03f);
        }
        game.destroy(seg);
        // The floors were created without a parent, so destroying the segment does not remove
        // them. Index 0 is the segment, already destroyed above.
        for (std::size_t i = 1; i < floors.size(); ++i) game.destroy(floors[i]);
        game.step_frame();
    }
}

// ---- building pieces

TEST_F(StructureScene, ABuildingPieceCrumblesWithBrickDustAndIsDestroyed) {
    struct Case {
        const char* name;
        bool total;
        // A partial hit draws once for each dust. A total hit draws only for the second, since the
        // first dust always appears. A 2 raises the dust and a 1 does not.
        std::vector<int> draws;
        std::string mesh, tag;
        int brick1, brick2;
    };
    const std::vector<Case> cases{
        {"crumbles, both dusts", false, {2, 2}, "BrickCracked", "BuildingSegment", 1, 1},
        {"crumbles, no dust", false, {1, 1}, "BrickCracked", "BuildingSegment", 0, 0},
        {"destroyed, with the second dust", true, {2}, "BrickRubble", "Untagged", 1, 1},
        {"destroyed", true, {1}, "BrickRubble", "Untagged", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* p = make(content::BrickPiece, {-20.0f, 0.5f, 5.0f})->get_component<SegmentEffect>();
        // Counted before the hit, so that dust left from earlier cases does not matter.
        const int b1 = count(res::BrickPartical1), b2 = count(res::BrickPartical2);
        for (int v : c.draws) force({v});
        ASSERT_TRUE(c.total ? p->DestroyObjtotal() : p->SemiDamage());
        // Even a total hit leaves the object in place with a new mesh and tag, so p is still valid
        // here.
        EXPECT_EQ(mesh_name(&p->object()), c.mesh);
        EXPECT_EQ(p->object().tag_name(), c.tag);
        EXPECT_EQ(count(res::BrickPartical1), b1 + c.brick1);
        EXPECT_EQ(count(res::BrickPartical2), b2 + c.brick2);
        game.destroy(&p->object());
        game.step_frame();
    }
}

// ---- power stations, pylons and cranes

TEST_F(StructureScene, APowerStationChargesItsCostOnEachStage) {
    struct Case {
        const char* name;
        std::string_view tmpl;
        float cost;
        bool total_first;
        // A partial hit charges the current cost, while a total hit doubles it first. Partial then
        // total gives 1 + 2 = 3, and total then partial gives 2 + 2 = 4, because the doubling
        // stays.
        float after_first, after_second;  // multiples of the cost
    };
    const std::vector<Case> cases{
        {"station, partial then total", content::PowerStation, content::kPowerStationCost, false, 1, 3},
        {"station, total then partial: twice the cost twice", content::PowerStation, content::kPowerStationCost, true, 2, 4},
        {"pylon", content::Pylon, content::kPylonCost, false, 1, 3},
        {"crane", content::Crane, content::kCraneCost, true, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* p = make(c.tmpl, {-40.0f, 8.0f, -40.0f})->get_component<PowerStationMain>();
        // The level's sum runs on through all cases, so each one measures from its own start.
        const float before = level().EconomyCost;
        ASSERT_TRUE(c.total_first ? p->TotalDestroy() : p->SemiDestroy());
        EXPECT_FLOAT_EQ(level().EconomyCost - before, c.after_first * c.cost);
        ASSERT_TRUE(c.total_first ? p->SemiDestroy() : p->TotalDestroy());
        EXPECT_FLOAT_EQ(level().EconomyCost - before, c.after_second * c.cost);
        EXPECT_FLOAT_EQ(p->EcoAmmount, 2 * c.cost) << "the doubled cost stays";
        game.destroy(&p->object());
        game.step_frame();
    }
}

TEST_F(StructureScene, APartialHitRaisesDustHidesTheLightAndStopsTheSmoke) {
    for (bool crane : {false, true}) {
        SCOPED_TRACE(crane ? "crane" : "station");
        pf::Object* o = make(crane ? content::Crane : content::PowerStation, {40.0f, 8.0f, -40.0f});
        auto* p = o->get_component<PowerStationMain>();
        EXPECT_EQ(p->SmokeStackMAIN.get(), o);
        ASSERT_FALSE(falls(o)) << "it stands";
        ASSERT_TRUE(p->SemiDestroy());
        EXPECT_EQ(falls(o), crane) << "a crane falls already on a partial hit";
        // An empty dust link is accepted for the crane only; a station without one fails here.
        EXPECT_TRUE(p->BaseDustPartical ? p->BaseDustPartical->active() : crane);
        EXPECT_FALSE(p->BlinkLight->active());
        if (pf::ParticleSystem* smoke = p->SmokeStackParticals.get()) {
            // 4.9 s and then 5.1 s after the hit enclose the 5 s delay from both sides.
            game.step_seconds(4.9);
            EXPECT_TRUE(smoke->is_playing());
            game.step_seconds(0.2);
            EXPECT_TRUE(smoke->is_stopped()) << "5 s after the hit";
        }
        game.destroy(o);
        game.step_frame();
    }
}

TEST_F(StructureScene, AToppledStationSettlesWithHeavierDragACraneKeepsItsOwn) {
    for (bool crane : {false, true}) {
        SCOPED_TRACE(crane ? "crane" : "station");
        pf::Object* o = make(crane ? content::Crane : content::PowerStation, {40.0f, 20.0f, 40.0f});
        // Read before the hit, because the crane is expected to keep exactly this value.
        const float drag = drag_of(o);
        ASSERT_TRUE(o->get_component<PowerStationMain>()->TotalDestroy());
        EXPECT_TRUE(falls(o));
        EXPECT_FLOAT_EQ(drag_of(o), crane ? drag : PowerStationMain::kToppleDrag);
        // The station changes from its topple drag to its settled drag within this time.
        game.step_seconds(0.6);
        EXPECT_FLOAT_EQ(drag_of(o), crane ? drag : PowerStationMain::kSettledDrag);
        game.destroy(o);
        game.step_frame();
    }
}

// Something tagged `tag_name` appears inside the segment's trigger.
void touch(StructureScene& t, const pf::Object& seg, std::string_view tag_name) {
    pf::Object* o = t.game.create_object("Toucher");
    // Tag and position are set before the collider and body exist, so the first contact already
    // sees the final tag at the right place.
    o->set_tag(tag_name);
    o->set_position(seg.position());
    o->add_component<pf::SphereCollider>(0.3f);
    // Without gravity the object stays inside the trigger while the physics steps run.
    o->add_component<pf::RigidBody>()->set_use_gravity(false);
    t.game.step_seconds(0.06);
    t.game.destroy(o);
    t.game.step_frame();
}

TEST_F(StructureScene, APowerSegmentIsRetaggedAndBreaksOnceWhenItLands) {
    struct Case {
        const char* name;
        std::string_view tag;
        bool breaks;
    };
    // Tags are matched by their exact text, so BuildingSegmant breaks the segment and
    // BuildingSegment does not.
    const std::vector<Case> cases{
        {"the ground", tag::Ground, true},
        {"a building part", tag::BuildingSegmant, true},
        {"a door or window", tag::DoorWindow, true},
        {"a building segment (other spelling)", tag::BuildingSegment, false},
        {"anything else", tag::Untagged, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf::Object* station = make(content::PowerStation, {-40.0f, 8.0f, 40.0f});
        pf::Object* stack = station->find_child("SmokeStack");
        auto* seg = stack->get_component<PowerSegment>();
        EXPECT_EQ(stack->tag_name(), tag::PowerS2) << "retagged before the first frame";
        EXPECT_EQ(station->tag_name(), tag::PowerS);
        for (auto* part : {&seg->Segment1, &seg->Segment2, &seg->Segment3}) EXPECT_FALSE((*part)->active());
        touch(*this, *stack, c.tag);
        EXPECT_EQ(seg->stages.stages_run, c.breaks ? 1 : 0);
        // OnceOnly1 starts true and is used up by the first break from a touch.
        EXPECT_EQ(seg->OnceOnly1, !c.breaks);
        if (c.breaks) {
            EXPECT_FALSE(drawn(stack));
            EXPECT_FALSE(stack->get_component<pf::BoxCollider>()->enabled());
            for (auto* part : {&seg->Segment1, &seg->Segment2, &seg->Segment3}) {
                EXPECT_TRUE((*part)->active());
                EXPECT_EQ((*part)->parent(), nullptr);
            }
            EXPECT_TRUE(seg->PArtBits->active());
            EXPECT_TRUE(seg->PArtDust->active());
            // The break switched this collider off. Left off, the second touch would never reach
            // the segment and the check below would pass without testing OnceOnly1.
            stack->get_component<pf::BoxCollider>()->set_enabled(true);  // touchable again
            touch(*this, *stack, c.tag);
            EXPECT_EQ(seg->stages.stages_run, 1) << "it breaks by itself once";
        }
        game.destroy(station);
        game.step_frame();
    }
}

TEST_F(StructureScene, ABreakingSegmentStopsAFanOnce) {
    pf::Object* station = make(content::PowerStation, {-40.0f, 8.0f, 40.0f});
    auto* seg = station->find_child("SmokeStack")->get_component<PowerSegment>();
    pf::Object* fan = game.create_object("Fan");
    auto* spin = fan->add_component<RandomRotate>();
    seg->OtherScriptDisable = fan;
    ASSERT_TRUE(seg->TotalDestroy());
    EXPECT_FALSE(spin->enabled());
    EXPECT_FALSE(seg->OnceOnly2);
    // Switched on again by hand, so that a second stop would be visible.
    spin->set_enabled(true);
    // A direct call is not held back by a once-only flag; OnceOnly2 guards just the stopping of
    // the fan.
    EXPECT_TRUE(seg->TotalDestroy()) << "the break may come again";
    EXPECT_TRUE(spin->enabled()) << "but the fan is stopped once";
}

TEST_F(StructureScene, ACraneCabLetsItsSectionsFallWithASound) {
    pf::Object* crane = make(content::Crane, {0.0f, 8.0f, -60.0f});
    pf::Object* cab = crane->find_child("CraneCab");
    auto* cc = cab->get_component<CraneCab>();
    // Taken from the cab's links before the break, as the sections leave their parent when it
    // happens.
    std::vector<pf::Object*> sections;
    for (auto* s : {&cc->CranSectionTop1, &cc->CranSectionTop2, &cc->CranSectionTop3, &cc->CranSectionTop4})
        sections.push_back(s->get());
    const int sounds = count("One shot audio");
    // The call goes to the PowerSegment on the same object, so this also checks that its break
    // reaches the CraneCab.
    ASSERT_TRUE(cab->get_component<PowerSegment>()->TotalDestroy());  // a blast breaks the cab
    EXPECT_FALSE(cc->Once);
    for (pf::Object* s : sections) {
        EXPECT_TRUE(falls(s));
        EXPECT_EQ(s->parent(), nullptr);
    }
    // One sound for the whole release, not one for each of the four sections.
    EXPECT_EQ(count("One shot audio"), sounds + 1);
    // Once is already used up, so a repeated release is refused.
    EXPECT_FALSE(cc->UnLinkCraneParts());
}

TEST_F(StructureScene, ABigStructureFallsAndItsFanStopsOnlyOnAPartialFall) {
    for (bool partial : {true, false}) {
        SCOPED_TRACE(partial ? "DestroySemi by name" : "DestroyTotal");
        pf::Object* tower = make(content::WindTurbine, {60.0f, 10.0f, 0.0f});
        auto* big = tower->get_component<BigStructureBrake>();
        auto* fan = big->OtherGameobject->get_component<RandomRotate>();
        EXPECT_FALSE(big->DestroyDone);
        ASSERT_FALSE(falls(tower));
        if (partial)
            ASSERT_TRUE(big->call_method("DestroySemi"));
        else
            ASSERT_TRUE(big->DestroyTotal());
        EXPECT_TRUE(falls(tower));
        // A partial fall disables the fan's component, and a total one leaves it running.
        EXPECT_EQ(fan->enabled(), !partial);
        game.destroy(tower);
        game.step_frame();
    }
    auto* marked = make(content::WindTurbine, {60.0f, 10.0f, 0.0f})->get_component<BigStructureBrake>();
    // Set before any hit, so the refusal can come only from this flag.
    marked->DestroyDone = true;
    EXPECT_FALSE(marked->DestroyTotal()) << "a structure the blast marked done";
    EXPECT_FALSE(falls(&marked->object()));
}

}  // namespace
