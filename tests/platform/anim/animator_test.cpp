// Animators and legacy animations: keyframe tracks pose children, events call registered methods by
// name (an unknown name is an error naming class and method), parameters drive transitions.
#include <gtest/gtest.h>

#include "platform/anim/animation.hpp"
#include "platform/anim/animation_system.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/core/types.hpp"

namespace {

// Stands in for game code on the animated object: animation events reach it by method name, and
// its two counters let a test say how often each event fired.
struct DoorSounds : pf::Component {
    int creaks = 0;
    int slams = 0;
    void Creak() { ++creaks; }
    void Slam() { ++slams; }
    // An event finds a method through the string given here, not through the C++ name. "Rattle",
    // the event of the "Broken" state, has no entry, and the missing-method test depends on that.
    static void describe(pf::TypeBuilder<DoorSounds>& t) {
        t.method("Creak", &DoorSounds::Creak);
        t.method("Slam", &DoorSounds::Slam);
    }
};

// A door rotating 90 degrees about Y over 1 s when "OpenDoor" is set, with events.
pf::AnimatorController door_controller() {
    pf::AnimatorController c;
    // The fixture's animator reports this state right after set_controller, before a frame has
    // run.
    c.default_state = "Closed";
    c.parameters = {{"OpenDoor", false}};
    // FaultyControllersAreRefused spoils entries by index (states 0 and 1, the first track and
    // event of state 1), so reordering this list changes what that test breaks. "Closed" has a
    // single key at time 0, which makes its yaw 0 at whatever time it is sampled.
    c.states = {
        {.name = "Closed",
         .length = 1.0f,
         .loop = true,
         .tracks = {{.path = "Hinge/Leaf", .property = pf::TrackProperty::Rotation, .keys = {{0.0f, {0, 0, 0}}}}}},
        {.name = "Open",
         .length = 1.0f,
         .tracks = {{.path = "Hinge/Leaf",
                     .property = pf::TrackProperty::Rotation,
                     .keys = {{0.0f, {0, 0, 0}}, {1.0f, {0, 90, 0}}}}},
         .events = {{0.0f, "Creak"}, {1.0f, "Slam"}}},
        {.name = "Shake",
         .length = 0.4f,
         .tracks = {{.path = "",
                     .property = pf::TrackProperty::Position,
                     .keys = {{0.0f, {0, 0, 0}}, {0.1f, {0.5f, 0, 0}}, {0.2f, {-0.5f, 0, 0}}, {0.4f, {0, 0, 0}}}},
                    {.path = "Flash", .property = pf::TrackProperty::Active, .keys = {{0.0f, {1, 0, 0}}, {0.15f, {0, 0, 0}}}}}},
        {.name = "Spin", .length = 0.5f, .loop = true, .events = {{0.25f, "Creak"}}},
        {.name = "Broken", .length = 1.0f, .events = {{0.5f, "Rattle"}}},
    };
    // Opening names no blend and follows the track from its first key; closing fades over 0.5 s.
    // The faulty-controller cases edit entry 0 and its first condition.
    c.transitions = {{.from = "Closed", .to = "Open", .conditions = {{"OpenDoor", true}}},
                     {.from = "Open", .to = "Closed", .conditions = {{"OpenDoor", false}}, .blend = 0.5f}};
    return c;
}

// Builds Door > Hinge > Leaf with Flash beside Hinge, so the track path "Hinge/Leaf" resolves from
// the animator on Door. The raw pointers belong to the game and are null until SetUp; googletest
// makes a new fixture, and so a new game, for each test.
struct AnimatorFixture : ::testing::Test {
    pf::Game game;
    pf::Object* root = nullptr;
    pf::Object* leaf = nullptr;
    pf::Object* flash = nullptr;
    pf::Animator* anim = nullptr;
    DoorSounds* sounds = nullptr;
    void SetUp() override {
        // Runs again before each test of the fixture, so within one process the type and
        // controller registrations have to bear being repeated under the same names.
        pf::register_type<DoorSounds>("DoorSounds");
        pf::register_anim_types();
        ASSERT_TRUE(pf::register_animator_controller("TestDoor", door_controller()));
        root = game.create_object("Door");
        pf::Object* hinge = game.create_object("Hinge", root);
        leaf = game.create_object("Leaf", hinge);
        flash = game.create_object("Flash", root);
        // Flash starts switched off, so finding it active in the shake test proves that the Active
        // track found an inactive child and switched it on.
        flash->set_active(false);
        // The counter sits on the same object as the animator, which is where these tests expect
        // events to be delivered.
        sounds = root->add_component<DoorSounds>();
        anim = root->add_component<pf::Animator>();
        ASSERT_TRUE(anim->set_controller("TestDoor"));
    }
    // Yaw in degrees relative to the hinge, the same unit and axis as the 0 to 90 keys of the
    // "Open" track.
    float leaf_yaw() const { return leaf->local_euler().y; }
};

TEST_F(AnimatorFixture, AParameterOpensTheDoorAndTheTrackTurnsTheChild) {
    EXPECT_EQ(anim->current_state(), "Closed");
    game.step_seconds(0.5);
    EXPECT_NEAR(leaf_yaw(), 0.0f, 1e-3f);
    anim->set_bool("OpenDoor", true);
    EXPECT_TRUE(anim->get_bool("OpenDoor"));
    // Half of the 1 s track gives 90 * 0.5 = 45 degrees. One 0.02 s frame is worth 1.8 degrees, so
    // the tolerance of 2 admits a transition taken one frame later.
    game.step_seconds(0.5);
    EXPECT_EQ(anim->current_state(), "Open");
    EXPECT_NEAR(leaf_yaw(), 45.0f, 2.0f);
    // About 1.5 s into a state of length 1 that does not loop: the pose stays on the last key
    // while normalized_time goes on past 1.
    game.step_seconds(1.0);
    EXPECT_NEAR(leaf_yaw(), 90.0f, 1e-3f);  // held at the end
    EXPECT_GT(anim->normalized_time(), 1.0f);
    EXPECT_EQ(sounds->creaks, 1);  // the event at 0 fires on entry
    // The event lies exactly at the state's end, so it must fire on reaching 1.0 and must not fire
    // again while the pose is held.
    EXPECT_EQ(sounds->slams, 1);
    // Closing cross-fades from the open pose over 0.5 s.
    anim->set_bool("OpenDoor", false);
    game.step_frames(12);  // 0.24 s of a 0.5 s fade: about halfway back
    EXPECT_EQ(anim->current_state(), "Closed");
    // The fade is 0.24 / 0.5 = 0.48 done, leaving 90 * 0.52 = 46.8 degrees. A frame of fade is
    // worth 3.6 degrees, more than the tolerance, so a fade that is one frame off fails here.
    EXPECT_NEAR(leaf_yaw(), 90.0f * (1.0f - 0.24f / 0.5f), 3.0f);
    // 0.74 s after the change the 0.5 s fade is over and the "Closed" pose stands alone.
    game.step_seconds(0.5);
    EXPECT_NEAR(leaf_yaw(), 0.0f, 1e-3f);
}

TEST_F(AnimatorFixture, ShakeMovesTheObjectAndSwitchesAChild) {
    // No transition leads to "Shake"; play enters it directly by name.
    ASSERT_TRUE(anim->play("Shake"));
    game.step_seconds(0.1);
    // The empty track path means the animator's own object. At 0.1 s the clock stands on the
    // second key, hence the tight tolerance: play must start the state at time 0.
    EXPECT_NEAR(root->local_position().x, 0.5f, 1e-3f);
    EXPECT_TRUE(flash->active_self());
    game.step_seconds(0.1);
    EXPECT_NEAR(root->local_position().x, -0.5f, 1e-3f);
    // The Active track reads x as on or off: 1 from time 0, then 0 from the key at 0.15 s, which
    // has passed by 0.2 s.
    EXPECT_FALSE(flash->active_self());
    // Now 0.5 s in, beyond the length of 0.4, so the last key, back at the origin, is held.
    game.step_seconds(0.3);
    EXPECT_NEAR(root->local_position().x, 0.0f, 1e-3f);
}

TEST_F(AnimatorFixture, SpeedAndTimeScaleScaleTheClock) {
    // The expected time is 0.4 s * speed * time_scale, with time_scale left out for a real-time
    // animator: 0.4 * 1 * 0.5 = 0.2 in the slow game, but 0.4 in real time.
    struct Case {
        const char* what;
        float speed;
        double time_scale;
        bool real_time;
        float expected_time;
    };
    const Case cases[] = {
        {"normal", 1.0f, 1.0, false, 0.4f},
        {"double speed", 2.0f, 1.0, false, 0.8f},
        {"slow game", 1.0f, 0.5, false, 0.2f},
        {"slow game, real-time animator", 1.0f, 0.5, true, 0.4f},
        {"stopped", 0.0f, 1.0, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.set_time_scale(c.time_scale);
        anim->speed = c.speed;
        anim->use_real_time = c.real_time;
        // Entering a state by play sets its clock to zero, so no time carries over from the case
        // before; otherwise the second case would read 0.4 + 0.8.
        anim->play("Open");
        game.step_seconds(0.4);
        EXPECT_NEAR(anim->state_time(), c.expected_time, 1e-4f);
    }
}

TEST_F(AnimatorFixture, LoopingStatesFireTheirEventsEveryRound) {
    anim->play("Spin");
    game.step_seconds(1.3);  // events at 0.25, 0.75, 1.25
    EXPECT_EQ(sounds->creaks, 3);
    // For a looping state normalized_time counts whole rounds too: 1.3 s / 0.5 s = 2.6, that is
    // two full rounds and 0.6 of the third.
    EXPECT_NEAR(anim->normalized_time(), 2.6f, 1e-3f);
}

TEST_F(AnimatorFixture, AnEventWithoutAMethodIsAnErrorNamingClassesAndMethod) {
    // The capture has to exist before the frame that passes the event at 0.5 s, since the error is
    // logged when the event fires and not when play is called.
    pf::LogCapture cap;
    anim->play("Broken");
    game.step_seconds(0.6);
    EXPECT_TRUE(cap.contains("no method \"Rattle\""));
    // The message lists the classes found on the object, so both the sound counter and the
    // animator itself appear in it.
    EXPECT_TRUE(cap.contains("DoorSounds"));
    EXPECT_TRUE(cap.contains("Animator"));
}

TEST_F(AnimatorFixture, UnknownNamesAreReportedAndChangeNothing) {
    pf::LogCapture cap;
    EXPECT_FALSE(anim->play("Fly"));
    EXPECT_EQ(anim->current_state(), "Closed");
    EXPECT_TRUE(cap.contains("no state \"Fly\""));
    anim->set_bool("Wings", true);
    // The second identical call must add no second message, or a script setting a bad name each
    // frame would flood the log. The get_bool that follows returns false without adding one
    // either.
    anim->set_bool("Wings", true);
    EXPECT_FALSE(anim->get_bool("Wings"));
    EXPECT_EQ(cap.count("no parameter \"Wings\""), 1u);
    EXPECT_FALSE(anim->set_controller("NoSuchController"));
    EXPECT_TRUE(cap.contains("unknown controller \"NoSuchController\""));
    // Unlike a failed play, which keeps the current state, a failed set_controller leaves the
    // animator in no state, reported as an empty name.
    EXPECT_EQ(anim->current_state(), "");
}

TEST_F(AnimatorFixture, ReEnablingStartsAfreshInTheDefaultState) {
    anim->set_bool("OpenDoor", true);
    game.step_seconds(0.2);
    ASSERT_EQ(anim->current_state(), "Open");
    // No frame runs between switching off and on, so the reset has to happen in the activation
    // itself.
    root->set_active(false);
    root->set_active(true);
    EXPECT_EQ(anim->current_state(), "Closed");
    // Parameters go back to their defaults along with the state; if "OpenDoor" stayed true, the
    // door would open again at the next update.
    EXPECT_FALSE(anim->get_bool("OpenDoor"));
}

// The poses go to whatever object each track's path names at the time: the one renamed into the
// path, the one moved under it, the one made after the old one went.
TEST_F(AnimatorFixture, TracksPoseWhatTheirPathsNameAfterRenamesMovesAndReplacements) {
    anim->set_bool("OpenDoor", true);
    // Past the end of "Open", where the held pose of 90 degrees is still written each frame. That
    // steady write is what the steps below use to see which object receives it.
    game.step_seconds(1.5);
    ASSERT_NEAR(leaf_yaw(), 90.0f, 1e-3f);
    pf::Object* hinge = game.find("Hinge");
    ASSERT_NE(hinge, nullptr);

    leaf->set_name("OldLeaf");
    // Zeroing the yaw makes a stray write visible: if the track still held on to the renamed
    // object, the next frame would turn it back to 90.
    leaf->set_local_euler({0, 0, 0});
    pf::Object* fresh = game.create_object("Leaf", hinge);
    game.step_frames(1);
    EXPECT_NEAR(fresh->local_euler().y, 90.0f, 1e-3f);
    EXPECT_NEAR(leaf_yaw(), 0.0f, 1e-3f);

    // Directly under Door its path is "Leaf" and no longer "Hinge/Leaf", so the track must let go
    // of it although its name is unchanged.
    fresh->set_parent(root);
    fresh->set_local_euler({0, 0, 0});
    leaf->set_name("Leaf");
    game.step_frames(1);
    EXPECT_NEAR(leaf_yaw(), 90.0f, 1e-3f);
    EXPECT_NEAR(fresh->local_euler().y, 0.0f, 1e-3f);

    game.destroy(leaf);
    // This frame runs with nothing at the path, so the track must cope with a missing target and
    // still pick up the object created afterwards. The leaf pointer must not be used from here on.
    game.step_frames(1);
    pf::Object* third = game.create_object("Leaf", hinge);
    game.step_frames(1);
    EXPECT_NEAR(third->local_euler().y, 90.0f, 1e-3f);
}

// A transition from any state leaves every state but its own target, which it does not enter again.
TEST(AnimatorTransitions, FromAnyStateLeavesEveryOtherStateButNotItsOwn) {
    pf::Game game;
    pf::register_anim_types();
    pf::AnimatorController c;
    // With no default_state set, the first state in the list, "Walk", is the one entered.
    c.parameters = {{"Hit", false}, {"Calm", false}};
    c.states = {{.name = "Walk", .length = 1.0f, .loop = true},
                {.name = "Run", .length = 1.0f, .loop = true},
                {.name = "Fall", .length = 1.0f}};
    // An empty "from" stands for any state. The way back needs both conditions, so clearing "Hit"
    // alone does not leave "Fall".
    c.transitions = {{.from = "", .to = "Fall", .conditions = {{"Hit", true}}},
                     {.from = "Fall", .to = "Walk", .conditions = {{"Hit", false}, {"Calm", true}}}};
    auto* anim = game.create_object("Body")->add_component<pf::Animator>();
    // This overload takes the controller itself, so nothing is registered under a name that other
    // tests could see.
    anim->set_controller(std::make_shared<const pf::AnimatorController>(c));
    game.step_frames(5);
    EXPECT_EQ(anim->current_state(), "Walk");
    anim->set_bool("Hit", true);
    game.step_seconds(0.5);
    EXPECT_EQ(anim->current_state(), "Fall");
    // "Hit" stays true throughout, so re-entering "Fall" would hold the clock near 0. The margin
    // of 0.03 allows for one 0.02 s frame.
    EXPECT_NEAR(anim->state_time(), 0.5f, 0.03f);  // entered once, not again every frame
    anim->set_bool("Hit", false);
    game.step_frames(3);
    EXPECT_EQ(anim->current_state(), "Fall");  // both conditions are needed
    anim->set_bool("Calm", true);
    game.step_frames(1);
    EXPECT_EQ(anim->current_state(), "Walk");
    // "Run" has no transition of its own, so reaching "Fall" from it can come from the any-state
    // transition alone.
    ASSERT_TRUE(anim->play("Run"));
    anim->set_bool("Hit", true);
    game.step_frames(1);
    EXPECT_EQ(anim->current_state(), "Fall");
}

// Frames in which no parameter is set and no state entered leave a state as they found it; a state
// with a transition on its exit time is still left when that time comes, and a state entered by play
// whose transition's conditions already hold is left at the next update.
TEST(AnimatorTransitions, ExitTimesAndPlayedStatesAreLeftAfterQuietFrames) {
    pf::Game game;
    pf::register_anim_types();
    pf::AnimatorController c;
    c.parameters = {{"Done", false}};
    c.states = {{.name = "Idle", .length = 1.0f, .loop = true},
                {.name = "Wave", .length = 0.5f},
                {.name = "Rest", .length = 1.0f, .loop = true}};
    // The first transition has no conditions and waits for the end of "Wave" at 0.5 s, so it must
    // be checked even in frames where no parameter changed.
    c.transitions = {{.from = "Wave", .to = "Rest", .exit_time = true},
                     {.from = "Rest", .to = "Idle", .conditions = {{"Done", true}}}};
    auto* anim = game.create_object("Body")->add_component<pf::Animator>();
    anim->set_controller(std::make_shared<const pf::AnimatorController>(c));
    game.step_frames(10);
    EXPECT_EQ(anim->current_state(), "Idle");
    ASSERT_TRUE(anim->play("Wave"));
    game.step_frames(10);  // 0.2 s of 0.5
    EXPECT_EQ(anim->current_state(), "Wave");
    // 0.6 s since play, past the 0.5 s length.
    game.step_seconds(0.4);
    EXPECT_EQ(anim->current_state(), "Rest");
    game.step_frames(10);
    EXPECT_EQ(anim->current_state(), "Rest");
    anim->set_bool("Done", true);
    game.step_frames(1);
    EXPECT_EQ(anim->current_state(), "Idle");
    // "Idle" has no way out, so these frames are quiet. The play that follows must bring the
    // transitions up for checking again, although "Done" was set long before.
    game.step_frames(10);
    ASSERT_TRUE(anim->play("Rest"));  // "Done" still holds
    game.step_frames(1);
    EXPECT_EQ(anim->current_state(), "Idle");
}

TEST(AnimatorController, FaultyControllersAreRefused) {
    struct Case {
        const char* what;
        pf::AnimatorController c;
        const char* message;
    };
    // Each case copies this controller and spoils one thing, so a refusal can be traced to that
    // one change; the fixture's SetUp shows that the unspoiled one is accepted.
    pf::AnimatorController good = door_controller();
    std::vector<Case> cases;
    {
        auto c = good;
        c.states.clear();
        cases.push_back({"no states", c, "no states"});
    }
    {
        auto c = good;
        c.states[0].length = 0;
        cases.push_back({"zero length", c, "length must be positive"});
    }
    {
        auto c = good;
        c.transitions[0].conditions[0].parameter = "Nope";
        cases.push_back({"unknown parameter", c, "no parameter \"Nope\""});
    }
    {
        auto c = good;
        c.transitions[0].to = "Nowhere";
        cases.push_back({"unknown target state", c, "no state \"Nowhere\""});
    }
    {
        auto c = good;
        c.states[1].tracks[0].keys = {{1.0f, {}}, {0.5f, {}}};
        cases.push_back({"keys out of order", c, "earlier than the key before"});
    }
    {
        auto c = good;
        // "Open" is 1 s long. Its "Slam" event at exactly 1.0 is accepted in the good controller,
        // so the end itself still counts as inside.
        c.states[1].events[0].time = 2.0f;
        cases.push_back({"event past the end", c, "outside the state"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture per case keeps the message of an earlier case from satisfying this one.
        pf::LogCapture cap;
        EXPECT_FALSE(pf::register_animator_controller("Faulty", c.c));
        EXPECT_TRUE(cap.contains(c.message));
    }
    EXPECT_EQ(pf::find_animator_controller("Faulty"), nullptr);
}

// The legacy single-clip animation: plays on enable, stops at its end, restarts when re-enabled.
TEST(LegacyAnimation, PlaysItsClipAndRestartsWhenSwitchedOffAndOn) {
    pf::register_type<DoorSounds>("DoorSounds");
    pf::AnimationClip award{.name = "TestAward",
                            .length = 0.5f,
                            .tracks = {{.path = "Star",
                                        .property = pf::TrackProperty::Scale,
                                        .keys = {{0.0f, {0, 0, 0}}, {0.5f, {2, 2, 2}}}}},
                            .events = {{0.5f, "Slam"}}};
    ASSERT_TRUE(pf::register_animation_clip(award));
    pf::Game game;
    pf::Object* o = game.create_object("AwardAniMain");
    pf::Object* star = game.create_object("Star", o);
    auto* sounds = o->add_component<DoorSounds>();
    // Switched off before the component is added, so the clip can be set first and playback begins
    // with set_active(true).
    o->set_active(false);
    auto* a = o->add_component<pf::Animation>();
    ASSERT_TRUE(a->set_clip("TestAward"));
    o->set_active(true);
    EXPECT_TRUE(a->is_playing());
    game.step_frames(12);  // 0.24 s
    // Halfway along the scale track: 2 * 0.24 / 0.5 = 0.96.
    EXPECT_NEAR(star->local_scale().x, 0.96f, 1e-3f);
    game.step_seconds(0.3);
    // 0.54 s in, the clip has ended by itself, yet the last key has been applied and the event at
    // the very end has fired once.
    EXPECT_FALSE(a->is_playing());
    EXPECT_NEAR(star->local_scale().x, 2.0f, 1e-3f);
    EXPECT_EQ(sounds->slams, 1);
    o->set_active(false);
    o->set_active(true);
    EXPECT_TRUE(a->is_playing());
    game.step_frame();
    // One frame after the restart the scale is 2 * 0.02 / 0.5 = 0.08; without a restart it would
    // still be 2.
    EXPECT_LT(star->local_scale().x, 0.2f);
    a->stop();
    EXPECT_FALSE(a->is_playing());
    pf::LogCapture cap;
    EXPECT_FALSE(a->set_clip("NoClip"));
    // After the failed set_clip there is no clip to fall back on, so play reports failure instead
    // of replaying "TestAward".
    EXPECT_FALSE(a->play());
}

}  // namespace
