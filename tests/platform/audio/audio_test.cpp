// Audio: the clip table, sources advancing in real time x pitch, one-shot sounds at a point and
// what the viewer reads (voices and start/stop events).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/audio/audio.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"

namespace {

namespace fs = std::filesystem;

// Gives a test its own directory for table files and deletes it at the end of scope. It must be
// created inside a running test, because the directory name uses current_test_info(), which is
// null elsewhere.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("payload_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(path);
    }
    // Removes the whole tree, so files made by write need no cleaning up of their own, even when
    // an ASSERT leaves the test early.
    ~TempDir() { fs::remove_all(path); }
    // The stream is a temporary, closed at the end of its statement, so the text is on disk before
    // the path is returned. Writing an existing name replaces its content, as the loop over
    // "bad.json" relies on.
    fs::path write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name) << text;
        return path / name;
    }
};

TEST(ClipTable, TheGamesTableLoads) {
    std::string error;
    // The clip table belongs to the process and not to a Game: neither loading nor finding takes
    // one, and no Game exists in this test.
    ASSERT_TRUE(pf::load_clip_table_from(PAYLOAD_SOURCE_DIR, &error)) << error;
    const pf::AudioClip* c = pf::find_clip("ExplosionSmall");
    ASSERT_NE(c, nullptr);
    EXPECT_GT(c->length, 0.0);
    EXPECT_EQ(c->kind, pf::ClipKind::Explosion);
}

TEST(ClipTable, AFaultNamesFileClipAndFieldAndChangesNothing) {
    TempDir dir;
    // Sets the known state, "TblA" with length 2, that each faulty file below tries to change.
    ASSERT_TRUE(pf::load_clip_table(dir.write("ok.json", R"({"clips":[{"name":"TblA","length":2,"kind":"gun"}]})")));
    const pf::AudioClip* a = pf::find_clip("TblA");
    ASSERT_NE(a, nullptr);
    struct Case {
        const char* what;
        const char* json;
        const char* clip;
        const char* field;
    };
    // Each row gives the clip and field the error must name. An entry without a name is called by
    // its place, counted from 1, hence "#2". In that row and the repeated-name row the first entry
    // is valid with length 3, so applying entries while reading would show as a changed length.
    const Case cases[] = {
        {"unknown field", R"({"clips":[{"name":"TblA","length":3,"kind":"gun","loud":true}]})", "TblA", "loud"},
        {"length is text", R"({"clips":[{"name":"TblA","length":"3","kind":"gun"}]})", "TblA", "length"},
        {"negative length", R"({"clips":[{"name":"TblA","length":-1,"kind":"gun"}]})", "TblA", "length"},
        {"zero length", R"({"clips":[{"name":"TblA","length":0,"kind":"gun"}]})", "TblA", "length"},
        {"unknown kind", R"({"clips":[{"name":"TblA","length":3,"kind":"kazoo"}]})", "TblA", "kind"},
        {"missing kind", R"({"clips":[{"name":"TblA","length":3}]})", "TblA", "kind"},
        {"missing name", R"({"clips":[{"name":"TblA","length":3,"kind":"gun"},{"length":3,"kind":"gun"}]})", "#2", "name"},
        {"repeated name", R"({"clips":[{"name":"TblA","length":3,"kind":"gun"},{"name":"TblA","length":4,"kind":"gun"}]})",
         "TblA", "name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir.write("bad.json", c.json);
        pf::LogCapture cap;
        std::string error;
        EXPECT_FALSE(pf::load_clip_table(file, &error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.clip), std::string::npos) << error;
        // The field is looked for with its quotes, so the same word elsewhere in the message does
        // not count.
        EXPECT_NE(error.find(std::string("\"") + c.field + "\""), std::string::npos) << error;
        EXPECT_DOUBLE_EQ(a->length, 2.0);  // the table was not half applied
    }
    // Faults outside a clip entry: no file, JSON cut short, and an unknown key at the top level,
    // which is refused even though the clip list is valid.
    pf::LogCapture cap;
    EXPECT_FALSE(pf::load_clip_table(dir.path / "missing.json"));
    EXPECT_FALSE(pf::load_clip_table(dir.write("broken.json", "{\"clips\": [")));
    EXPECT_FALSE(pf::load_clip_table(dir.write("top.json", R"({"clips":[],"extra":1})")));
    EXPECT_TRUE(cap.contains("extra"));
    // A reload updates a clip in place: links stay valid.
    ASSERT_TRUE(pf::load_clip_table(dir.write("ok2.json", R"({"clips":[{"name":"TblA","length":5,"kind":"voice"}]})")));
    // Audio sources hold their clip as a plain pointer, so a reload must keep the address and
    // change the fields behind it.
    EXPECT_EQ(pf::find_clip("TblA"), a);
    EXPECT_DOUBLE_EQ(a->length, 5.0);
}

// Supplies a fresh game per test and two clips whose lengths the timings below are built on: 1.0 s
// is 50 frames of 0.02 s, and 0.5 s is 25.
struct AudioFixture : ::testing::Test {
    pf::Game game;
    const pf::AudioClip* boom = pf::define_clip("TestBoom", 1.0, pf::ClipKind::Explosion);
    const pf::AudioClip* loop = pf::define_clip("TestLoop", 0.5, pf::ClipKind::Engine);
    pf::AudioSource* make_source(const pf::AudioClip* clip, bool awake = false) {
        pf::Object* o = game.create_object("Speaker");
        auto* s = o->add_component<pf::AudioSource>();
        // Sources play on awake by default. The flag is cleared before the clip is set, so a
        // source made here stays silent until play is called.
        s->play_on_awake = awake;
        s->clip = clip;
        return s;
    }
};

TEST_F(AudioFixture, OneShotObjectLivesForTheClipsLengthThenIsGone) {
    game.step_frame();
    pf::Object* o = pf::play_clip_at_point(game, boom, {10, 0, 5}, 0.6f);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(game.find("One shot audio"), o);
    EXPECT_EQ(o->position(), pf::Vec3(10, 0, 5));
    auto* src = o->get_component<pf::AudioSource>();
    ASSERT_NE(src, nullptr);
    EXPECT_TRUE(src->is_playing());
    EXPECT_FLOAT_EQ(src->spatial_blend, 1.0f);
    EXPECT_FLOAT_EQ(src->volume, 0.6f);
    // One frame short of the 1.0 s clip, so both the object and its sound must still be there.
    game.step_seconds(0.98);  // 49 frames of 0.02 s
    EXPECT_EQ(game.find("One shot audio"), o);
    EXPECT_TRUE(src->is_playing());
    game.step_frame();  // 1.0 s
    // The lookup by name passes over inactive objects, so to the game the sound is gone although
    // the pointer held here stays valid.
    EXPECT_EQ(game.find("One shot audio"), nullptr);
    EXPECT_FALSE(o->active());  // ended: switched off and kept for a later sound
    EXPECT_FALSE(src->is_playing());
    std::vector<pf::Voice> voices;
    // An object kept for later must not show up as a voice, or the viewer would go on hearing it.
    game.system<pf::Audio>().voices(voices);
    EXPECT_TRUE(voices.empty());
}

TEST_F(AudioFixture, AnEndedOneShotObjectServesTheNextSoundAsAFreshOneWould) {
    const pf::AudioClip* chirp = pf::define_clip("TestChirp", 0.5, pf::ClipKind::Gun);
    auto& audio = game.system<pf::Audio>();
    game.step_frame();
    pf::Object* first = pf::play_clip_at_point(game, boom, {10, 0, 5}, 0.6f);
    // The whole length of "TestBoom", after which its object counts as spare.
    game.step_seconds(1.0);
    ASSERT_EQ(audio.spare_one_shots(), 1u);

    // Events of the first sound may still be in the list, so the new ones are told apart by
    // sequence number.
    const std::uint64_t seen = audio.last_event_seq();
    // Position, volume and clip all differ from the first sound, so anything left over on the
    // reused object fails one of the checks below.
    pf::Object* o = pf::play_clip_at_point(game, chirp, {-3, 7, 1}, 0.3f);
    EXPECT_EQ(o, first);  // the same object, taken again
    EXPECT_EQ(audio.spare_one_shots(), 0u);
    EXPECT_EQ(game.find("One shot audio"), o);
    EXPECT_TRUE(o->active());
    EXPECT_EQ(o->position(), pf::Vec3(-3, 7, 1));
    EXPECT_EQ(o->rotation(), pf::kIdentity);
    auto* src = o->get_component<pf::AudioSource>();
    EXPECT_EQ(src->clip, chirp);
    EXPECT_FLOAT_EQ(src->volume, 0.3f);
    EXPECT_FLOAT_EQ(src->spatial_blend, 1.0f);
    EXPECT_TRUE(src->is_playing());
    // The source played to the end of the earlier clip, so its clock has to go back to zero when
    // the object is reused.
    EXPECT_DOUBLE_EQ(src->time(), 0.0);
    // The viewer hears the new clip at the new point, once.
    int starts = 0;
    for (const pf::AudioEvent& e : audio.events())
        if (e.seq > seen && e.kind == pf::AudioEvent::Kind::Start) {
            ++starts;
            EXPECT_EQ(e.voice.clip, chirp);
            EXPECT_EQ(e.voice.position, pf::Vec3(-3, 7, 1));
            EXPECT_FLOAT_EQ(e.voice.volume, 0.3f);
        }
    EXPECT_EQ(starts, 1);
    // It lives for the new clip's length, not the old one's.
    game.step_seconds(0.48);
    EXPECT_EQ(game.find("One shot audio"), o);
    // The 25th frame reaches 0.5 s. With the length of the earlier clip the object would live on
    // for another 0.5 s.
    game.step_frame();
    EXPECT_EQ(game.find("One shot audio"), nullptr);
}

// Three sounds of 1 s overlap: a from 0 to 1.0, b from 0.5 to 1.5, and d on a's old object from
// 1.0 to 2.0. Ending one must not cut off another, above all not the one that took over a used
// object.
TEST_F(AudioFixture, ASoundPlaysOnWhileTheObjectOfAnEarlierOneEnds) {
    auto& audio = game.system<pf::Audio>();
    game.step_frame();
    pf::Object* a = pf::play_clip_at_point(game, boom, {1, 0, 0});
    game.step_seconds(0.5);
    pf::Object* b = pf::play_clip_at_point(game, boom, {2, 0, 0});  // nothing ended yet: a new object
    EXPECT_NE(b, a);
    game.step_seconds(0.5);  // a's clip is over, b's is half way
    EXPECT_FALSE(a->active());
    EXPECT_TRUE(b->active());
    EXPECT_TRUE(b->get_component<pf::AudioSource>()->is_playing());
    EXPECT_EQ(game.find("One shot audio"), b);
    pf::Object* d = pf::play_clip_at_point(game, boom, {4, 0, 0});
    // a's object became spare in the step before, so it is taken in preference to making a third.
    EXPECT_EQ(d, a);
    std::vector<pf::Voice> voices;
    audio.voices(voices);
    ASSERT_EQ(voices.size(), 2u);
    // Now at 1.5 s. If the end set for a's sound still applied to its object, d would be stopped
    // early.
    game.step_seconds(0.5);  // b ends; d, on a's old object, plays on
    EXPECT_FALSE(b->active());
    EXPECT_TRUE(d->active());
    EXPECT_TRUE(d->get_component<pf::AudioSource>()->is_playing());
    EXPECT_EQ(d->position(), pf::Vec3(4, 0, 0));
    game.step_seconds(0.5);
    EXPECT_FALSE(d->active());
    // Three sounds needed two objects, and both are spare once everything has ended.
    EXPECT_EQ(audio.spare_one_shots(), 2u);
}

// A level warms the one-shot objects its sounds can need at once: they wait switched off, serve the
// sounds that overlap without another object being made, and a sound beyond them still plays.
TEST_F(AudioFixture, WarmedOneShotObjectsServeOverlappingSoundsAndMoreStillPlay) {
    auto& audio = game.system<pf::Audio>();
    // Counts the sources in the game, switched-off ones included (the true argument), so a new
    // object shows up even when it is idle.
    const auto sources = [&] {
        std::vector<pf::AudioSource*> all;
        game.find_all_of_type(all, true);
        return all.size();
    };
    audio.warm_one_shots(2);
    audio.warm_one_shots(1);  // another gun's, beside the first
    // Requests add up rather than taking the larger: 2 + 1 = 3.
    EXPECT_EQ(audio.one_shot_room(), 3u);
    EXPECT_EQ(audio.spare_one_shots(), 3u);
    EXPECT_EQ(sources(), 3u);
    EXPECT_EQ(game.find("One shot audio"), nullptr) << "switched off";
    std::vector<pf::Voice> voices;
    audio.voices(voices);
    EXPECT_TRUE(voices.empty()) << "nothing plays";
    game.step_frame();
    std::vector<pf::Object*> played;
    for (int i = 0; i < 3; ++i) {
        played.push_back(pf::play_clip_at_point(game, boom, {float(i), 0, 0}, 0.5f));
        // The sounds start at 0, 0.2 and 0.4 s and last 1 s each, so at 0.6 s all three still play
        // and none of the objects could have been used twice.
        game.step_seconds(0.2);
    }
    EXPECT_EQ(sources(), 3u) << "the warmed objects served them";
    EXPECT_EQ(audio.spare_one_shots(), 0u);
    EXPECT_NE(played[0], played[1]);
    EXPECT_NE(played[1], played[2]);
    EXPECT_NE(played[0], played[2]);
    // Running out of spares must not drop a sound: a further object is made, and it joins the pool
    // when its sound ends.
    pf::Object* fourth = pf::play_clip_at_point(game, boom, {9, 0, 0}, 0.5f);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(sources(), 4u) << "a sound beyond the warmed ones gets a new object";
    EXPECT_TRUE(fourth->get_component<pf::AudioSource>()->is_playing());
    voices.clear();
    audio.voices(voices);
    EXPECT_EQ(voices.size(), 4u);
    // Warming again counts what is already there, playing or spare.
    audio.warm_one_shots(1);
    EXPECT_EQ(sources(), 4u);
    game.step_seconds(2.0);
    EXPECT_EQ(audio.spare_one_shots(), 4u);
}

// A spare object must be as good as new, so one that was altered while playing is removed at its
// end instead of being kept. The sound itself is no reason to keep it.
TEST_F(AudioFixture, AOneShotObjectChangedByAnotherComponentIsRemovedNotKept) {
    struct Case {
        const char* what;
        std::function<void(pf::Object&)> change;
    };
    // Each row changes one thing that play_clip_at_point would otherwise have to undo: name,
    // parent, children, tag or scale. The last row covers an object that is gone before its sound
    // ends.
    const Case cases[] = {
        {"renamed", [](pf::Object& o) { o.set_name("Echo"); }},
        {"re-parented", [this](pf::Object& o) { o.set_parent(game.create_object("Holder")); }},
        {"given a child", [this](pf::Object& o) { game.create_object("Bit", &o); }},
        {"retagged", [](pf::Object& o) { o.set_tag("AAtarget"); }},
        {"rescaled", [](pf::Object& o) { o.set_local_scale(pf::Vec3(2.0f)); }},
        {"destroyed", [this](pf::Object& o) { game.destroy(&o); }},
    };
    auto& audio = game.system<pf::Audio>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A handle turns false once its object is gone, so it can be tested after the removal,
        // where a raw pointer would dangle.
        pf::Handle<pf::Object> h(pf::play_clip_at_point(game, boom, {0, 0, 0}));
        c.change(*h);
        // One frame more than the clip's 1.0 s.
        game.step_seconds(1.02);
        EXPECT_FALSE(h);
        // With nothing kept, the next case starts on a new object and not on one changed by this
        // case.
        EXPECT_EQ(audio.spare_one_shots(), 0u);
    }
}

TEST_F(AudioFixture, OneShotLengthIsRealTimeAndIgnoresDeactivation) {
    // At this scale 1 s of real time is 0.1 s of game time, so an object timed by the game clock
    // would outlive the checks below many times over.
    game.set_time_scale(0.1);
    pf::Handle<pf::Object> h(pf::play_clip_at_point(game, boom, {0, 0, 0}));
    game.step_seconds(0.9);
    EXPECT_TRUE(h);
    h->set_active(false);  // switched off: silent, but still removed on time
    EXPECT_FALSE(h->get_component<pf::AudioSource>()->is_playing());
    // 1.02 s of real time in all, past the clip's length. The count of spares runs on although the
    // object and its source were off.
    game.step_seconds(0.12);
    EXPECT_EQ(game.system<pf::Audio>().spare_one_shots(), 1u);  // ended on time though switched off
    // The next sound switches it on again and plays.
    EXPECT_EQ(pf::play_clip_at_point(game, boom, {0, 0, 0}), h.get());
    EXPECT_TRUE(h->active());
    EXPECT_TRUE(h->get_component<pf::AudioSource>()->is_playing());
    // Without a clip there is nothing to time, so no object is made and the caller gets null.
    EXPECT_EQ(pf::play_clip_at_point(game, nullptr, {0, 0, 0}), nullptr);
}

// A clip lasts length / pitch seconds of real time: the 1 s clip ends after 1 / 2 = 0.5 s at
// double pitch and after 1 / 0.5 = 2 s at half pitch. The time scale plays no part, so a paused
// game does not hold the sound.
TEST_F(AudioFixture, SourcesAdvanceInRealTimeTimesPitch) {
    struct Case {
        const char* what;
        float pitch;
        double time_scale;
        double seconds;
        bool playing_after;
    };
    const Case cases[] = {
        {"normal speed, not yet over", 1.0f, 1.0, 0.9, true},
        {"normal speed, over", 1.0f, 1.0, 1.02, false},
        {"double pitch ends in half the time", 2.0f, 1.0, 0.52, false},
        {"half pitch lasts twice as long", 0.5f, 1.0, 1.9, true},
        {"game paused: sound goes on", 1.0f, 0.0, 1.02, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.set_time_scale(c.time_scale);
        auto* s = make_source(boom);
        s->pitch = c.pitch;
        s->play();
        game.step_seconds(c.seconds);
        EXPECT_EQ(s->is_playing(), c.playing_after);
        // The source is removed and a frame run, so that the next case starts without it.
        game.destroy(&s->object());
        game.step_frame();
    }
}

TEST_F(AudioFixture, LoopPauseStopAndDisable) {
    auto* s = make_source(loop);
    s->loop = true;
    s->play();
    game.step_seconds(1.3);
    EXPECT_TRUE(s->is_playing());
    // Two whole rounds of the 0.5 s clip are taken off: 1.3 - 1.0 = 0.3. For a loop, time() is the
    // place within the clip and not the total played.
    EXPECT_NEAR(s->time(), 0.3, 1e-6);
    s->pause();
    game.step_seconds(1.0);
    EXPECT_TRUE(s->is_paused());
    // A second spent paused leaves the place unchanged, and unpause goes on from there: 0.3 + 0.1
    // = 0.4.
    EXPECT_NEAR(s->time(), 0.3, 1e-6);
    s->unpause();
    game.step_seconds(0.1);
    EXPECT_NEAR(s->time(), 0.4, 1e-6);
    s->set_enabled(false);
    // Disabling ends playback outright. With play on awake off, the source needs a new play after
    // it is enabled again.
    EXPECT_FALSE(s->is_playing());
    s->set_enabled(true);
    s->play();
    EXPECT_TRUE(s->is_playing());
    s->stop();
    EXPECT_FALSE(s->is_playing());
}

TEST_F(AudioFixture, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    pf::Object* o = game.create_object("Siren");
    // Off before the source is added, so the clip is in place by the time the source is first
    // enabled.
    o->set_active(false);
    auto* s = o->add_component<pf::AudioSource>();
    s->clip = boom;  // play_on_awake is on by default
    EXPECT_FALSE(s->is_playing());
    o->set_active(true);
    EXPECT_TRUE(s->is_playing());
    // The clip must have run out first, so that the later check shows a new start and not the old
    // sound going on.
    game.step_seconds(1.1);
    EXPECT_FALSE(s->is_playing());
    o->set_active(false);
    o->set_active(true);
    EXPECT_TRUE(s->is_playing());
}

TEST_F(AudioFixture, OneShotsPlayOverTheClipAndDoNotReplaceIt) {
    auto* s = make_source(loop);
    s->loop = true;
    s->play();
    s->play_one_shot(boom, 0.5f);
    // A null clip is ignored: the count below stays at one.
    s->play_one_shot(nullptr);
    EXPECT_EQ(s->clip, loop);
    EXPECT_EQ(s->one_shots_playing(), 1u);
    std::vector<pf::Voice> voices;
    game.system<pf::Audio>().voices(voices);
    // The source's own clip comes first in the list and its one-shot after it, which is why the
    // checks below read index 1.
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[1].clip, boom);
    EXPECT_TRUE(voices[1].one_shot);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.5f);
    // Outlasts the 1 s one-shot, while the looping clip underneath goes on unaffected.
    game.step_seconds(1.02);
    EXPECT_EQ(s->one_shots_playing(), 0u);
    EXPECT_TRUE(s->is_playing());
}

TEST_F(AudioFixture, TheViewerSeesStartsAndStopsWithPositions) {
    auto& audio = game.system<pf::Audio>();
    game.step_frame();
    std::uint64_t seen = audio.last_event_seq();
    const std::uint64_t before = seen;
    auto* s = make_source(boom);
    s->object().set_position({1, 2, 3});
    s->volume = 0.25f;
    s->play();
    // Read as the viewer does: after each frame, the events after the last one seen.
    std::vector<pf::AudioEvent> fresh;
    // 60 frames are 1.2 s, enough for the 1 s clip to start and to end by itself, so both events
    // fall inside the loop.
    for (int frame = 0; frame < 60; ++frame) {
        game.step_frame();
        for (const auto& e : audio.events())
            if (e.seq > seen) {
                // The event is copied because the list drops old entries as frames go by; moving
                // the mark along keeps it from being taken twice.
                fresh.push_back(e);
                seen = e.seq;
            }
    }
    // One start and one stop, with no repeats from frame to frame while the sound is playing.
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh[0].kind, pf::AudioEvent::Kind::Start);
    EXPECT_EQ(fresh[0].voice.clip, boom);
    EXPECT_EQ(fresh[0].voice.position, pf::Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(fresh[0].voice.volume, 0.25f);
    EXPECT_EQ(fresh[1].kind, pf::AudioEvent::Kind::Stop);
    // The shared id is what lets the viewer match a stop to the sound it started.
    EXPECT_EQ(fresh[1].voice.id, fresh[0].voice.id);
    // Events older than the frame before are dropped.
    for (const auto& e : audio.events()) EXPECT_GT(e.seq, before + 2);
}

TEST_F(AudioFixture, TheListenerIsTheFirstActiveOne) {
    auto& audio = game.system<pf::Audio>();
    // A game without a listener gives null, so callers have to check for it.
    EXPECT_EQ(audio.listener(), nullptr);
    pf::Object* a = game.create_object("AudioListener");
    auto* la = a->add_component<pf::AudioListener>();
    auto* lb = game.create_object("Other")->add_component<pf::AudioListener>();
    EXPECT_EQ(audio.listener(), la);
    // Switching off the first listener's object hands the role to the next active one, without the
    // component being removed.
    a->set_active(false);
    EXPECT_EQ(audio.listener(), lb);
}

}  // namespace
