// The people's player check in a window: the quay's crowds before, during and after the TNT lands on
// them. The executable flies content/input/area2_people.txt at 960 x 540; the same flight in this
// process says where on the screen each crowd stands, where the first bomb goes off and which crowds
// the bombs killed.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/area2_people_flight.hpp"
#include "app/run_payload.hpp"
#include "app/screenshot.hpp"
#include "content/weapon_templates.hpp"
#include "contract/SceneContract.hpp"
#include "platform/render/camera.hpp"
#include "world/Crowdcontrol.hpp"

namespace {

using namespace testing_app;

constexpr int kWidth = 960, kHeight = 540;
// The bombs leave the bay at frame 2660 and land about frame 2806, while the bomber flies straight on:
// the crowds stand under its tail just before; the blast is shot in its first second and 7 s later its
// fireball has gone.
constexpr int kBefore = 2800, kAfter = 2950;
constexpr float kReach = 12.0f;  // pixels around a crowd's place: its figures spread about 3 units

// A crowd's figures in their two paints, lit or in shade; not the stalls' orange, the fireball's, skin
// nor the river.
bool crowd_paint(const Rgb& c) {
    const bool tan = c.r - c.g > 0.1f && c.r - c.g < 0.32f && c.g > c.b + 0.05f && c.b > 0.5f * c.g && c.r > 0.2f;
    const bool blue = c.b > c.r + 0.2f && c.b > c.g + 0.12f && c.r > 0.15f;
    return tan || blue;
}

struct QuayCrowd {
    std::string name;
    pf::Vec3 at;
    pf::Handle<pf::Object> object;
    pf::Vec3 before{0.0f}, after{0.0f};  // screen points
};

pf::Rect around(const pf::Vec3& p) { return {p.x - kReach, p.y - kReach, 2 * kReach + 1, 2 * kReach + 1}; }

TEST(WindowPeople, TheQuaysCrowdsStandBeforeTheBlastAndTheKilledOnesAreGoneAfterIt) {
    if (!have_display()) GTEST_SKIP() << "no X display (run through ctest, which uses xvfb-run)";
    no_leak_check_in_window_child();
    TempDir dir;
    area2_flight::seed_store(dir / "prefs.sqlite");
    const auto r = run_payload({"--window", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--scene", "AREA2",
                                "--seed", std::to_string(area2_people::kSeed), "--start-shift",
                                std::to_string(area2_people::kStartShift), "--input", area2_people::kScript,
                                "--prefs", (dir / "prefs.sqlite").string(), "--frames", std::to_string(kAfter),
                                "--screenshot", (dir / "q.png").string(), "--screenshot-every", "25"},
                               dir);
    ASSERT_EQ(r.status, 0) << r.out << r.err;

    // The same flight here: the quay's crowds that stayed on the map, where they show, which died.
    area2_people::Flight flight(kWidth, kHeight);
    pf::Game& game = flight.game;
    std::vector<Crowdcontrol*> all;
    game.find_all_of_type(all, true);
    std::vector<QuayCrowd> quay;
    for (Crowdcontrol* c : all)
        if (c->object().name().rfind("QuayCrowd", 0) == 0 && c->object().active_self())
            quay.push_back({c->object().name(), c->object().position(), &c->object()});
    ASSERT_FALSE(quay.empty()) << "every quay crowd thinned away";
    auto screen_points = [&](pf::Vec3 QuayCrowd::*into) {
        const pf::Camera* cam = game.find(obj::Main_Camera)->get_component<pf::Camera>();
        for (QuayCrowd& q : quay) q.*into = cam->world_to_screen_point(q.at);
    };
    // The first bomb's explosion: where it shows in the shot half a second to a second after it, and
    // where that place shows in the last shot.
    const pf::Camera* cam = game.find(obj::Main_Camera)->get_component<pf::Camera>();
    pf::Vec3 blast_at{0.0f}, blast_during{0.0f};
    int blast_frame = 0, during = 0;
    for (int f = 1; f <= kAfter; ++f) {
        game.step_frame(area2_people::kFrame);
        if (f == kBefore) {
            for (const QuayCrowd& q : quay) ASSERT_TRUE(q.object) << q.name << " died before the bombs landed";
            screen_points(&QuayCrowd::before);
        }
        if (const pf::Object* e = game.find(content::weapon_names::BombTNTground); e && !blast_frame) {
            blast_frame = f;
            blast_at = e->position();
            during = (f / 25 + 2) * 25;
        }
        if (f == during) blast_during = cam->world_to_screen_point(blast_at);
    }
    screen_points(&QuayCrowd::after);
    const pf::Vec3 blast_after = cam->world_to_screen_point(blast_at);
    ASSERT_GT(blast_frame, 0) << "no bomb went off";
    ASSERT_LT(during, kAfter) << "the bombs went off too late";

    auto shot = [&](int frame) { return frame_shot(dir.path(), "q", frame); };
    const auto before = shot(kBefore), blast = shot(during), after = shot(kAfter);
    ASSERT_TRUE(before->ok() && blast->ok() && after->ok()) << r.out;
    const pf::Rect view{0, 0, kWidth, kHeight};

    // The blast: its fire where the bomb went off, gone 7 s later (the stalls' orange beside it stays).
    ASSERT_TRUE(view.contains({blast_during.x, blast_during.y}) && view.contains({blast_after.x, blast_after.y}));
    const int fire_during = blast->count(around(blast_during), bright_fire),
              fire_after = after->count(around(blast_after), bright_fire);
    std::printf("blast at frame %d: fire %d in frame %d, %d in frame %d\n", blast_frame, fire_during, during, fire_after,
                kAfter);
    EXPECT_GT(fire_during, fire_after + 40) << "no blast on the quay";

    int killed = 0, figures_killed_before = 0, figures_killed_after = 0;
    for (const QuayCrowd& q : quay) {
        SCOPED_TRACE(q.name);
        ASSERT_TRUE(view.contains({q.before.x, q.before.y}) && view.contains({q.after.x, q.after.y}));
        const int figures_before = before->count(around(q.before), crowd_paint);
        const int figures_after = after->count(around(q.after), crowd_paint);
        std::printf("%s %s: figures %d -> %d\n", q.name.c_str(), q.object ? "stands" : "died", figures_before,
                    figures_after);
        // Before the blast every crowd shows its figures.
        EXPECT_GE(figures_before, 8) << "no crowd at " << q.before.x << ", " << q.before.y;
        if (q.object) {
            // One the bombs missed still stands there.
            EXPECT_GE(figures_after, figures_before / 2) << "a standing crowd no longer shows";
            continue;
        }
        ++killed;
        figures_killed_before += figures_before;
        figures_killed_after += figures_after;
    }
    ASSERT_GE(killed, 1) << "the TNT killed no crowd on the quay";
    // Where the killed crowds stood their figures are gone (a dead passer-by's skin may stay).
    EXPECT_LE(figures_killed_after * 4, figures_killed_before) << "the killed crowds still show";
}

}  // namespace
