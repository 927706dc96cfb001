// The people pass of a blast: poisoned, vaporised, splatted, killed, set on fire, panicking, by blast
// kind and distance, and what it adds to the blast's tallies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "destruction/ObjectPool.hpp"
#include "tests/destruction/blast_game.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_clip.hpp"
#include "world/Crowdcontrol.hpp"
#include "tests/support/crowds.hpp"
#include "world/NPCcontrol.hpp"

namespace {

using namespace blasttest;

// Sets off one blast over people or crowds and reads the result from flags on the bodies, the
// blast's counters and objects left in the scene. The table rows share one test: place a target at
// a fraction of r, create the blast, queue forced random draws, step one frame, compare. Forced
// draws are used up in the order they were queued, so they go in between blast() and the frame
// step, in the order the code draws. The single tests after the table cover several bodies at
// once, pooled splats, sound and bodies that are skipped.
enum class Who { Person, DeadPerson, Crowd, Nobody };

// civ and all are the blast's own counters. They default to 0, so a row that expects "DEADman" or
// "destroyed" without giving them also asserts that the blast itself counted nothing for that
// kill.
struct PeopleCase {
    const char* name;
    Kind kind;
    Who who;
    float d;                 // fraction of r
    std::vector<int> draws;  // forced integer draws after the casualty multiplier
    std::string want;        // stages of the person or crowd, then "hidden" when hidden
    float civ = 0, all = 0;
    const char* effect = nullptr;  // an effect object that must now exist
    std::function<void(DetonatorForce&)> settings = {};
};

// With r = 40 this gives 80 for a nuclear blast, 280 for a small one and 160 for the rest. Every
// row stands inside its radius, so an expected "" comes from the distance bands and not from a
// scan that missed the body.
float scan(Kind k, float r) { return k == Kind::Nuke ? 2 * r : k == Kind::Small ? 7 * r : 4 * r; }

// Each of the two flags takes one body-part draw in the kill band. In the row that uses this,
// draws 2 and 3 go to the flags and the last 2 makes the burning-body chance miss.
std::function<void(DetonatorForce&)> rings_15kt_1mt() {
    return [](DetonatorForce& b) {
        b.lSkt = true;
        b.lMt = true;
    };
}

// People rows: poison r/20..r/1.1 (toxic only); vaporised r/20..r/3.7 and splatted r/3.7..r/2.5 (nuclear);
// killed r/20..r/1.6; fire r/1.6..r/1.2; panic r/1.7..1.5r (bomb, nuclear); far panic r/3.5..7r (small).
const std::vector<PeopleCase>& cases() {
    // Built on the first call, so the suite can ask for its size during test registration whatever
    // the order of static initialisation. With r = 40, d = 0.2 stands at 8, inside the vaporising
    // ring (2 to 10.8); 0.3 at 12, in the splat ring (10.8 to 16); 0.5 at 20, in the kill band;
    // 0.7 at 28, in the fire band (25 to 33.3); and 0.04 at 1.6, inside the untouched centre.
    static const std::vector<PeopleCase> all{
        {"toxic poisons and panics", Kind::Toxic, Who::Person, 0.5f, {}, "ToxicSpillEnable ShittingMan"},
        {"toxic beyond r/1.1 does nothing", Kind::Toxic, Who::Person, 1.0f, {}, ""},
        {"toxic spares crowds", Kind::Toxic, Who::Crowd, 0.5f, {}, ""},
        {"nuclear vaporises a person", Kind::Nuke, Who::Person, 0.2f, {2}, "hidden", 1, 1},
        {"nuclear vaporising fire 1 in 4", Kind::Nuke, Who::Person, 0.2f, {1}, "hidden", 1, 1, "FIRElargeAfterMath"},
        {"a dead body vaporised is not counted again", Kind::Nuke, Who::DeadPerson, 0.2f, {2}, "hidden"},
        {"nuclear vaporises a crowd", Kind::Nuke, Who::Crowd, 0.2f, {}, "hidden", 2, 2},
        {"nuclear splat ring", Kind::Nuke, Who::Person, 0.3f, {}, "hidden", 1, 1},
        {"nuclear splat ring crowd", Kind::Nuke, Who::Crowd, 0.3f, {}, "hidden", 2, 2},
        {"nuclear kill band", Kind::Nuke, Who::Person, 0.5f, {2, 3, 2}, "DEADman", 0, 0, nullptr, rings_15kt_1mt()},
        {"nuclear kill band burning body", Kind::Nuke, Who::Person, 0.5f, {1}, "DEADman", 0, 0, "FIREsmall"},
        {"nuclear fire band", Kind::Nuke, Who::Person, 0.7f, {1}, "ManOnFire"},
        {"nuclear fire draw misses: panic, 1 in 6 fire", Kind::Nuke, Who::Person, 0.7f, {2, 1},
         "ShittingMan ManOnFire"},
        {"nuclear panic band", Kind::Nuke, Who::Person, 1.0f, {2}, "ShittingMan"},
        {"nuclear beyond 1.5r", Kind::Nuke, Who::Person, 1.6f, {}, ""},
        {"bomb kills", Kind::Bomb, Who::Person, 0.5f, {1}, "DEADman", 0, 0, "FireBit1"},
        {"bomb kills a crowd", Kind::Bomb, Who::Crowd, 0.5f, {2, 1}, "destroyed", 0, 0, "CrowdPopNL"},
        {"bomb sets on fire 1 in 2", Kind::Bomb, Who::Person, 0.7f, {1}, "ManOnFire"},
        {"bomb fire draw misses: panic", Kind::Bomb, Who::Person, 0.7f, {2}, "ShittingMan"},
        {"bomb panic", Kind::Bomb, Who::Person, 1.4f, {}, "ShittingMan"},
        {"bomb beyond 1.5r", Kind::Bomb, Who::Person, 1.6f, {}, ""},
        {"bomb does not vaporise", Kind::Bomb, Who::Person, 0.2f, {2}, "DEADman"},
        {"small blast kills", Kind::Small, Who::Person, 0.5f, {2}, "DEADman"},
        {"small blast crowd always pops", Kind::Small, Who::Crowd, 0.5f, {}, "destroyed", 0, 0, "CrowdPop"},
        {"small blast fire 1 in 3", Kind::Small, Who::Person, 0.7f, {1}, "ManOnFire"},
        {"small blast fire draw misses: done", Kind::Small, Who::Person, 0.7f, {2}, ""},
        {"small blast far panic", Kind::Small, Who::Person, 2.0f, {}, "ShittingManDontDrop"},
        {"small blast far panic reach", Kind::Small, Who::Person, 6.9f, {}, "ShittingManDontDrop"},
        {"a crowd in the far panic band is left alone", Kind::Small, Who::Crowd, 2.0f, {}, ""},
        {"a body with neither component is left alone", Kind::Nuke, Who::Nobody, 0.2f, {}, ""},
        {"people at the centre are untouched", Kind::Bomb, Who::Person, 0.04f, {}, ""},
        {"nuclear people at the centre are untouched", Kind::Nuke, Who::Crowd, 0.04f, {}, ""},
    };
    return all;
}

// Turns the one-shot flags into text: a flag starts true and reads false once its stage has run.
// The words follow the order of the checks here, not the order in which the stages ran, and the
// rows are written to match. An untouched active body gives "".
std::string outcome(const pf::Object& o) {
    std::string s;
    auto add = [&s](const std::string& part) {
        if (part.empty()) return;
        if (!s.empty()) s += " ";
        s += part;
    };
    // Every stage that ran, in order, is more than StageLog keeps; the test reads the flags it needs.
    if (auto* n = o.get_component<NPCcontrol>()) {
        if (!n->ToxicBool) add("ToxicSpillEnable");
        // stages_run tells a death by this blast from one set up beforehand: the DeadPerson row
        // clears OnlyOnce2 itself, has run no stage, and so must report just "hidden".
        if (!n->OnlyOnce2 && n->stages.stages_run > 0) add("DEADman");
        if (!n->RUNTHIS2) add("ShittingMan");
        if (!n->RUNTHIS1) add("ShittingManDontDrop");
        if (!n->OnFireonoff) add("ManOnFire");
    }
    // No row expects "DeathKill": a killed crowd is gone after the frame and the caller reports
    // "destroyed", so this word shows up when a crowd began to die but stayed in the scene.
    if (auto* c = o.get_component<Crowdcontrol>(); c && !c->Once) add("DeathKill");
    if (!o.active()) add("hidden");
    return s;
}

struct People : BlastFixture, ::testing::WithParamInterface<std::size_t> {};

TEST_P(People, RowTreatsTheBody) {
    const PeopleCase& c = cases()[GetParam()];
    SCOPED_TRACE(c.name);
    pf::Object* o = thing(tag::NPC, {c.d * r, 0.0f, 0.0f}, scan(c.kind, r), layer::NPC);
    NPCcontrol* npc = nullptr;
    if (c.who == Who::Person || c.who == Who::DeadPerson) {
        npc = o->add_component<NPCcontrol>();
        npc->PartsNo = 3;  // no gore draws: the rows force the blast's own
    }
    if (c.who == Who::DeadPerson) npc->OnlyOnce2 = false;
    if (c.who == Who::Crowd) add_staying_crowd(*o);
    // A killed crowd is destroyed during the frame, which leaves o dangling. The handle tests
    // false then, so o is read only while the object exists.
    const pf::Handle<pf::Object> body = o;
    DetonatorForce* b = blast(c.kind, pf::Vec3(0.0f), c.settings);
    if (c.who == Who::Crowd) game.random().force_int(1);  // the crowd's look, drawn before the blast
    // Order matters here: crowd's look, multiplier, then the row's own draws. For "bomb kills a
    // crowd" the queue is 1, 1, 2, 1. With the multiplier at 1, a vaporised person counts 1 and a
    // crowd 2, the numbers the rows give.
    game.random().force_int(1);  // a = 1
    for (int v : c.draws) game.random().force_int(v);
    game.step_frame();
    EXPECT_EQ(body ? outcome(*o) : std::string("destroyed"), c.want);
    EXPECT_EQ(b->CasultiescounterCIV, c.civ);
    EXPECT_EQ(b->Casulties, c.all);
    EXPECT_EQ(b->CasultiescounterMIL, 0);
    // A row without an effect name makes no claim about effects; it does not assert that none
    // appeared.
    if (c.effect) {
        EXPECT_NE(game.find(c.effect), nullptr) << c.effect;
    }
    // The search also matches "ShittingManDontDrop", so near and far panic are both checked for
    // releasing the person to move.
    if (npc && c.want.find("ShittingMan") != std::string::npos) {
        EXPECT_FALSE(npc->DontMove);
    }
}

// The range excludes its end, so the parameters are exactly the valid row indices.
INSTANTIATE_TEST_SUITE_P(AllRows, People, ::testing::Range<std::size_t>(0, cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique. The index in front ensures the latter: row 1 becomes
                             // "1_toxic_beyond_r_1_1_does_nothing". A row inserted in the middle
                             // renumbers the ones after it.
                             std::string n = cases()[info.param].name;
                             // isalnum is undefined for negative values, hence the cast to
                             // unsigned char in the loop.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return std::to_string(info.param) + "_" + n;
                         });

// The person stands at 20, in the kill band of 2 to 25. Each flag that is set takes a draw, in the
// order lSkt, lMt, S0Mt, and the last one stays in BPchance.
TEST_F(BlastFixture, NuclearKillDrawsBodyPartChanceByTheLargestRing) {
    struct Case {
        bool lSkt, lMt, S0Mt;
        std::vector<int> draws;
        float want;
    };
    // The last case proves that later draws overwrite earlier ones rather than the highest
    // winning: draws 2, 3, 1 leave 1. With no flag set the chance is 1 and no draw is forced.
    for (const Case& c : {Case{false, false, false, {}, 1.0f}, Case{true, false, false, {2}, 2.0f},
                          Case{true, true, false, {2, 3}, 3.0f}, Case{false, false, true, {4}, 4.0f},
                          Case{true, true, true, {2, 3, 1}, 1.0f}}) {
        // A fresh level for each case, so bodies and blasts of the case before cannot take draws
        // or damage.
        reload();
        pf::Object* o = thing(tag::NPC, {0.5f * r, 0.0f, 0.0f}, 2 * r, layer::NPC);
        auto* npc = o->add_component<NPCcontrol>();
        blast(Kind::Nuke, pf::Vec3(0.0f), [&](DetonatorForce& b) {
            b.lSkt = c.lSkt;
            b.lMt = c.lMt;
            b.S0Mt = c.S0Mt;
        });
        game.random().force_int(1);
        for (int v : c.draws) game.random().force_int(v);
        game.step_frame();
        EXPECT_EQ(npc->BPchance, c.want);
        EXPECT_FALSE(npc->OnlyOnce2);
    }
}

TEST_F(BlastFixture, SplatRingTakesNuclearSplatsFromThePoolAndMayLeaveARagdoll) {
    // Gives the ragdoll name something to instantiate; the object carries the same name so that
    // find() can locate it below.
    game.register_template("TestRagdoll", [](pf::Game& g, pf::Object* parent) { return g.create_object("TestRagdoll", parent); });
    auto* pool = game.find(obj::LevelControl)->get_component<ObjectPool>();
    ASSERT_EQ(pool->objectPool.size(), 20u);
    std::vector<pf::Object*> people;
    for (int i = 0; i < 3; ++i) {
        // The bodies stand at 12 to about 12.2 from the centre, all within the splat ring of 10.8
        // to 16.
        pf::Object* p = thing(tag::NPC, {0.3f * r, 0.0f, static_cast<float>(i)}, 2 * r, layer::NPC);
        p->add_component<NPCcontrol>();
        people.push_back(p);
    }
    pf::Object* crowd = thing(tag::NPC, {0.0f, 0.0f, 0.3f * r}, 2 * r, layer::NPC);
    add_staying_crowd(*crowd);
    DetonatorForce* b = blast(Kind::Nuke, pf::Vec3(0.0f), [](DetonatorForce& df) {
        df.NukeRepBloodSplat = {"NukeBloodSplat"};
        df.Ragdoll = {"TestRagdoll"};
    });
    game.random().force_int(1);  // the crowd's look, drawn before the blast
    game.random().force_int(1);  // a
    // The people take their ragdoll draws in the order they were created, which is why the ragdoll
    // is expected at people[0].
    game.random().force_int(1);  // first person: ragdoll
    game.random().force_int(2);  // second: none
    game.random().force_int(2);  // third: none
    game.step_frame();
    std::vector<pf::Vec3> bodies;
    // Vaporised or splatted bodies are hidden, not destroyed, so their positions can still be read
    // after the frame.
    for (pf::Object* p : people) bodies.push_back(p->position());
    bodies.push_back(crowd->position());
    int shown = 0;
    for (auto& h : pool->objectPool) {
        if (!h || !h->active()) continue;
        ++shown;
        EXPECT_NE(std::find(bodies.begin(), bodies.end(), h->position()), bodies.end()) << "a splat where a body was";
    }
    EXPECT_EQ(shown, 4) << "three people and a crowd";
    // Three people at 1 each plus a crowd at 2, with the multiplier at 1.
    EXPECT_EQ(b->CasultiescounterCIV, 5);
    EXPECT_EQ(b->Casulties, 5);
    for (pf::Object* p : people) EXPECT_FALSE(p->active());
    EXPECT_FALSE(crowd->active());
    pf::Object* rd = game.find("TestRagdoll");
    ASSERT_NE(rd, nullptr);
    EXPECT_EQ(rd->position(), people[0]->position());
}

// Same ring as above, but the splat list is not filled in, so no pooled object may be switched on
// while the casualty is still tallied.
TEST_F(BlastFixture, WithoutSplatTemplateNoSplatButTheCasualtyCounts) {
    auto* pool = game.find(obj::LevelControl)->get_component<ObjectPool>();
    pf::Object* p = thing(tag::NPC, {0.3f * r, 0.0f, 0.0f}, 2 * r, layer::NPC);
    p->add_component<NPCcontrol>();
    DetonatorForce* b = blast(Kind::Nuke);
    game.step_frame();
    for (auto& h : pool->objectPool) EXPECT_FALSE(h->active());
    EXPECT_EQ(b->Casulties, 1);
}

// The blast flags one person and one crowd for sound. A person already dead must not use up that
// flag, so it passes from npcs[0] to npcs[1].
TEST_F(BlastFixture, FirstLivingPersonAndFirstCrowdGetTheSound) {
    std::vector<NPCcontrol*> npcs;
    for (int i = 0; i < 3; ++i) {
        pf::Object* o = thing(tag::NPC, {0.3f * r + i, 0.0f, 0.0f}, 4 * r, layer::NPC);
        npcs.push_back(o->add_component<NPCcontrol>());
    }
    npcs[0]->OnlyOnce2 = false;  // already dead: its death cannot sound
    // A crowd dies as a whole and leaves the scene: its cry, heard only with the sound flag, tells.
    const pf::AudioClip* cry = pf::define_clip("TestCrowdCry", 1.0);
    std::vector<pf::Vec3> crowds;
    for (int i = 0; i < 2; ++i) {
        pf::Object* o = thing(tag::NPC, {0.0f, 0.0f, 0.3f * r + i}, 4 * r, layer::NPC);
        add_staying_crowd(*o)->DeathSound = {cry};
        // Kept now because the crowds no longer exist when the cries are looked up.
        crowds.push_back(o->position());
    }
    blast(Kind::Bomb);
    game.step_frame();
    EXPECT_FALSE(npcs[2]->PlaySound);
    EXPECT_TRUE(npcs[1]->PlaySound);
    std::vector<pf::Object*> roots;
    game.roots(roots);
    auto cries_at = [&roots](const pf::Vec3& at) {
        int n = 0;
        // Each comparison adds 0 or 1. A one-shot sound is a root object placed where it was
        // played, so its position tells which crowd cried.
        for (const pf::Object* o : roots) n += o->name() == pf::kOneShotAudioName && o->active() && o->position() == at;
        return n;
    };
    EXPECT_EQ(cries_at(crowds[0]), 1);
    EXPECT_EQ(cries_at(crowds[1]), 0);
    for (NPCcontrol* n : npcs) EXPECT_FALSE(n->OnlyOnce2);
}

// Both stand at 20, where a bomb kills, so OnlyOnce2 staying true shows they were skipped and not
// merely out of range.
TEST_F(BlastFixture, InactiveOrBodilessPeopleAreSkipped) {
    pf::Object* hidden = thing(tag::NPC, {0.5f * r, 0.0f, 0.0f}, 4 * r, layer::NPC);
    auto* a = hidden->add_component<NPCcontrol>();
    pf::Object* bodiless = game.create_object("Bodiless");
    bodiless->set_layer(::layer_index(layer::NPC));
    bodiless->set_position({0.0f, 0.0f, 0.5f * r});
    bodiless->add_component<pf::BoxCollider>(pf::Vec3(1.0f));
    auto* b = bodiless->add_component<NPCcontrol>();
    blast(Kind::Bomb);
    // Switched off after the blast exists but before its damage pass, so the pass itself has to
    // notice the inactive body.
    hidden->set_active(false);
    game.step_frame();
    EXPECT_TRUE(a->OnlyOnce2);
    EXPECT_TRUE(b->OnlyOnce2);
}

}  // namespace
