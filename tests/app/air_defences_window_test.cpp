// The air defences' player check in a window (content/input/area2_air_defences.txt, one windowed run
// for all the checks): the gun sites and the gun boat fire tracers at the bomber that streak through
// the view around it in the enemy's red, a colour nothing else on the map shows (the town's tiled
// roofs below read otherwise); the missile site's missiles draw their smoke trails where they fly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/area2_flight.hpp"
#include "app/run_payload.hpp"
#include "app/screenshot.hpp"
#include "content/air_defence_objects.hpp"
#include "content/test_hooks.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/store/prefs.hpp"
#include "world/AirStrike.hpp"

namespace {

using namespace testing_app;

constexpr int kWidth = 960, kHeight = 540;
constexpr int kEvery = 50, kLastFrame = 3500;  // the map's end comes at about 4300
// Shots every 25 frames: the check over the town takes each (it judges each view away from the enemy
// rounds' streaks, and the mill's soldiers fire bursts), the others every second one (every kEvery frames).
constexpr int kShotEvery = 25;
constexpr std::uint64_t kSeed = 1;
constexpr int kStartShift = 37;  // the start the script was written for
const std::string kScript = std::string(PAYLOAD_SOURCE_DIR) + "/content/input/area2_air_defences.txt";

void seed_store(const std::filesystem::path& file) {
    pf::PrefStore store(file);
    store.set_float("typeBombTNTammo", 10);
    store.set_float("Gunammo", 400);
    store.set_float("CentreGunammo", 400);
    store.set_float("ValcenGunammo", 200);
    store.close();
}

// The view around the bomber (the main camera rides on it, at the view's centre), clear of the
// head-up display's bars and buttons.
const pf::Rect kAround{kWidth * 0.2f, kHeight * 0.28f, kWidth * 0.6f, kHeight * 0.44f};

// Where a missile in flight shows on the screen at a screenshot's frame.
struct Sighting {
    int frame;
    pf::Vec2 at;
};

// Where an enemy round's streak lies on the screen: from the round back to where it flew a streak's
// life (0.15 s) before.
struct Streak {
    pf::Vec2 head, tail;
};
constexpr float kStreakLife = 0.15f;
constexpr float kStreakReach = 30.0f;  // pixels around a streak that its glow may colour

// Whether a point of the screen lies within kStreakReach of one of the streaks.
bool by_a_streak(const std::vector<Streak>& streaks, float x, float y) {
    for (const Streak& s : streaks) {
        const pf::Vec2 d = s.head - s.tail, p = pf::Vec2(x, y) - s.tail;
        const float len2 = glm::dot(d, d);
        const float t = len2 > 0.0f ? std::clamp(glm::dot(p, d) / len2, 0.0f, 1.0f) : 0.0f;
        const pf::Vec2 off = p - d * t;
        if (glm::dot(off, off) <= kStreakReach * kStreakReach) return true;
    }
    return false;
}

// What the same flight in this process shows at the screenshots' frames, as the executable flies it
// (seed, start, store, script; the flight does not depend on the window): where the launched missiles
// are on the window's screen, and the frames in which an enemy round (a gun's, or a soldier's rifle's)
// flies in the view around the bomber, with the streaks of the rounds in front of the camera.
struct Replay {
    std::vector<Sighting> missiles;
    std::vector<int> rounds;
    std::map<int, std::vector<Streak>> streaks;  // by frame
    bool round_in_view(int frame) const { return std::find(rounds.begin(), rounds.end(), frame) != rounds.end(); }
};

Replay replay_flight() {
    pf::LogCapture quiet;
    testsupport::TempDir dir{"air-defences-replay"};
    seed_store(dir.file("prefs.sqlite"));
    pf::Game game(dir.file("prefs.sqlite"));
    Replay seen;
    if (!area2_flight::start_scripted_flight(game, kSeed, kStartShift, area2_flight::read_script(kScript))) return seen;
    // Headless, the screen is 1920 x 1080: the window's has the same shape, its points are scaled.
    const float scale = static_cast<float>(kWidth) / static_cast<float>(game.system<pf::Screen>().width());
    auto inside = [](const pf::Vec3& s, float margin) {
        return s.z > 0 && s.x > kAround.x + margin && s.x < kAround.x + kAround.w - margin && s.y > kAround.y + margin &&
               s.y < kAround.y + kAround.h - margin;
    };
    namespace ad = content::air_defence_names;
    std::vector<pf::Object*> roots;
    for (int frame = 1; frame <= kLastFrame; ++frame) {
        game.step_frame(0.02);
        if (frame % kShotEvery) continue;
        const pf::Camera* cam = game.find(obj::Main_Camera)->get_component<pf::Camera>();
        roots.clear();
        game.roots(roots);
        bool round = false;
        for (const pf::Object* r : roots) {
            if (!r->active()) continue;
            const pf::Vec3 s = cam->world_to_screen_point(r->position()) * scale;
            const bool enemy_round = r->name() == ad::EnemyRoundGatling || r->name() == ad::EnemyRoundAA;
            // A streak reaches into the view from a round just outside it.
            if (enemy_round && inside(s, -20)) round = true;
            if (enemy_round && s.z > 0) {
                const auto* body = r->get_component<pf::RigidBody>();
                const pf::Vec3 back = r->position() - (body ? body->velocity() : pf::Vec3(0.0f)) * kStreakLife;
                const pf::Vec3 t = cam->world_to_screen_point(back) * scale;
                seen.streaks[frame].push_back({{s.x, s.y}, t.z > 0 ? pf::Vec2(t.x, t.y) : pf::Vec2(s.x, s.y)});
            }
            const auto* m = r->name() == ad::EnemyMissile ? r->get_component<AirStrike>() : nullptr;
            if (!m || !m->enabled() || !m->onoff) continue;
            if (inside(s, 30) && frame % kEvery == 0) seen.missiles.push_back({frame, {s.x, s.y}});
        }
        if (round) seen.rounds.push_back(frame);
    }
    game.quit();
    return seen;
}

// One replay for all the checks.
const Replay& replay() {
    static const Replay r = replay_flight();
    return r;
}

class WindowAirDefences : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!have_display()) return;
        no_leak_check_in_window_child();
        dir_ = new TempDir;
        seed_store(*dir_ / "prefs.sqlite");
        const auto r = run_payload({"--window", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--scene", "AREA2",
                                    "--seed", std::to_string(kSeed), "--start-shift", std::to_string(kStartShift), "--input", kScript, "--prefs",
                                    (*dir_ / "prefs.sqlite").string(), "--frames", std::to_string(kLastFrame),
                                    "--screenshot", (*dir_ / "d.png").string(), "--screenshot-every",
                                    std::to_string(kShotEvery)},
                                   *dir_);
        ran_ = r.status == 0;
        if (!ran_) output_ = r.out + r.err;
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override {
        if (!have_display()) GTEST_SKIP() << "no X display (run through ctest, which uses xvfb-run)";
        ASSERT_TRUE(ran_) << output_;
    }
    static std::unique_ptr<Png> shot(int frame) {
        char name[32];
        std::snprintf(name, sizeof name, "d-%06d.png", frame);
        auto p = std::make_unique<Png>((*dir_ / name).string());
        EXPECT_TRUE(p->ok()) << "no shot of frame " << frame;
        return p;
    }
    static TempDir* dir_;
    static bool ran_;
    static std::string output_;
};
TempDir* WindowAirDefences::dir_ = nullptr;
bool WindowAirDefences::ran_ = false;
std::string WindowAirDefences::output_;

TEST_F(WindowAirDefences, EnemyTracersStreakAtTheBomberInARedOfTheirOwn) {
    auto tiles = [](const Rgb& c) { return c.r > c.g + 0.25f && c.r > c.b + 0.3f && c.r > 0.5f && !enemy_tracer_red(c); };
    // Over the town, before any air defence is awake: the tiled roofs below, and none of the enemy's red
    // where no enemy round flies (the soldiers at the mill may already fire their rifles' bursts).
    std::printf("enemy rounds in view at frames:");
    for (int frame : replay().rounds) std::printf(" %d", frame);
    std::printf("\n");
    // A view with an enemy round in it is judged away from the rounds' streaks, where the roofs show.
    int clear = 0, judged = 0;
    for (int frame = 800; frame <= 1500; frame += kShotEvery) {
        const auto p = shot(frame);
        if (!p->ok()) continue;
        EXPECT_GT(p->count(kAround, tiles), 1500) << "frame " << frame << ": the town's roofs are in view";
        const auto it = replay().streaks.find(frame);
        const std::vector<Streak> none;
        const std::vector<Streak>& streaks = it == replay().streaks.end() ? none : it->second;
        int away = 0, red_away = 0, roofs_away = 0;
        for (int y = static_cast<int>(kAround.y); y < static_cast<int>(kAround.y + kAround.h); ++y)
            for (int x = static_cast<int>(kAround.x); x < static_cast<int>(kAround.x + kAround.w); ++x) {
                if (by_a_streak(streaks, static_cast<float>(x), static_cast<float>(y))) continue;
                const Rgb c = p->at(static_cast<float>(x), static_cast<float>(y));
                ++away;
                red_away += enemy_tracer_red(c);
                roofs_away += tiles(c);
            }
        std::printf("over the town, frame %d: %d enemy red pixels%s, %d away from %zu streaks (%d pixels, %d of roofs)\n",
                    frame, p->count(kAround, enemy_tracer_red), replay().round_in_view(frame) ? " (an enemy round in view)" : "",
                    red_away, streaks.size(), away, roofs_away);
        if (!replay().round_in_view(frame)) {
            ++clear;
            EXPECT_LE(p->count(kAround, enemy_tracer_red), 3) << "frame " << frame << ": enemy red with no enemy round";
        }
        if (roofs_away <= 1500) continue;  // too little of the town left beside the streaks to judge
        ++judged;
        EXPECT_LE(red_away, 3) << "frame " << frame << ": enemy red away from the enemy rounds' streaks";
    }
    std::printf("views over the town without an enemy round: %d; judged away from the streaks: %d\n", clear, judged);
    EXPECT_GE(judged, 8) << "too few views over the town with its roofs clear of the enemy rounds' streaks";
    // Past the mill: the two gun sites and the gun boat fire at the bomber for most of the way.
    int most = 0, streaked = 0;
    for (int frame = 1600; frame <= 2850; frame += kEvery) {
        const auto p = shot(frame);
        if (!p->ok()) continue;
        const int n = p->count(kAround, enemy_tracer_red);
        most = std::max(most, n);
        streaked += n > 20;  // a streak or more
    }
    std::printf("enemy tracers: most %d pixels, %d frames with streaks\n", most, streaked);
    EXPECT_GT(most, 60) << "no enemy tracer streaks around the bomber";
    EXPECT_GE(streaked, 8) << "enemy tracers in too few frames";
}

TEST_F(WindowAirDefences, MissilesDrawSmokeTrailsWhereTheyFly) {
    const std::vector<Sighting>& seen = replay().missiles;
    ASSERT_FALSE(seen.empty()) << "no launched missile in the view around the bomber";
    // The trail's light grey smoke within 25 pixels of where the missile is (its ribbon and puffs
    // stream behind it).
    auto smoke = [](const Rgb& c) {
        const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
        return lo > 0.6f && hi - lo < 0.08f;
    };
    // Against what that part of the view shows before any missile flies there (the bomber's own white
    // parts and what passes below): the median over the ten shots before the first sighting. Where that
    // part was already as light as smoke (the info pop-up's translucent panel over the view's middle,
    // which may stand there when the missiles come), no trail can be told from it: such a sighting is
    // not judged.
    const int first = seen.front().frame;
    constexpr int kBox = 50 * 50;
    int trails = 0, judged = 0;
    for (const Sighting& s : seen) {
        const pf::Rect box{s.at.x - 25, s.at.y - 25, 50, 50};
        const auto p = shot(s.frame);
        if (!p->ok()) continue;
        std::vector<int> before;
        for (int frame = first - 10 * kEvery; frame < first; frame += kEvery)
            if (const auto b = shot(frame); b->ok()) before.push_back(b->count(box, smoke));
        ASSERT_FALSE(before.empty());
        std::nth_element(before.begin(), before.begin() + before.size() / 2, before.end());
        const int n = p->count(box, smoke), usual = before[before.size() / 2];
        std::printf("missile at frame %d at (%.0f, %.0f): %d smoke pixels, %d before%s\n", s.frame, s.at.x, s.at.y, n,
                    usual, usual + 100 < kBox ? "" : " (as light as smoke before: not judged)");
        if (usual + 100 >= kBox) continue;
        ++judged;
        trails += n > usual + 100;
    }
    ASSERT_GE(judged, 1) << "no sighting of a missile where a trail could show";
    EXPECT_GE(trails * 2, judged) << "most sightings of a missile show no smoke trail";
}

}  // namespace
