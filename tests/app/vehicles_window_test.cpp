// The vehicles' player check in a window: the traffic driving below the bomber, then what the TNT leaves
// of the troop truck and the train. The executable flies content/input/area2_vehicles.txt at 960 x 540;
// the same flight in this process says where on the screen each vehicle and wreck is in the frames shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/area2_flight.hpp"
#include "app/run_payload.hpp"
#include "app/screenshot.hpp"
#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/store/prefs.hpp"
#include "world/TrainControl.hpp"
#include "world/VEHICLEcontrol.hpp"

namespace {

using namespace testing_app;

constexpr int kWidth = 960, kHeight = 540, kEvery = 25;
constexpr std::uint64_t kSeed = 1;
constexpr int kStartShift = 0;  // straight over MainStreet, as the script is written
constexpr int kTrafficFrame = 1000;  // 20 s in: the woken cars drive MainStreet ahead of the bomber
constexpr int kFrames = 4000;
constexpr double kFrame = 0.02;  // the executable's frame
constexpr float kCarReach = 6.0f, kWreckReach = 18.0f;  // pixels around a car's body, around a wreck
const std::string kScript = std::string(PAYLOAD_SOURCE_DIR) + "/content/input/area2_vehicles.txt";

void write_store(const std::filesystem::path& file) {
    pf::PrefStore store(file);
    store.set_float("typeBombTNTammo", 10);
    store.set_float("Gunammo", 400);
    store.set_string(keys::MAXUNITS.name, std::string(flag::MAXUNITSON));
    store.close();
}

pf::Rect around(const pf::Vec3& p, float reach) { return {p.x - reach, p.y - reach, 2 * reach + 1, 2 * reach + 1}; }

// A pixel showing `paint` lit or in shade: the same colour scaled, not the road's grey nor the grass.
bool shows_paint(const Rgb& c, const pf::Color& paint) {
    const float mm = paint.r * paint.r + paint.g * paint.g + paint.b * paint.b;
    const float s = (c.r * paint.r + c.g * paint.g + c.b * paint.b) / mm;
    if (s < 0.55f || s > 1.25f) return false;
    const float dr = c.r - s * paint.r, dg = c.g - s * paint.g, db = c.b - s * paint.b;
    return dr * dr + dg * dg + db * db < 0.004f;
}
bool fire(const Rgb& c) { return c.r > 0.9f && c.g > 0.4f && c.g < 0.78f && c.b < 0.3f; }

struct Seen {
    std::string name;
    pf::Color paint;
    pf::Vec3 screen;
};

TEST(WindowVehicles, TheTrafficShowsWhereItDrivesAndTheTNTsWrecksBurn) {
    if (!have_display()) GTEST_SKIP() << "no X display (run through ctest, which uses xvfb-run)";
    no_leak_check_in_window_child();
    TempDir dir;
    write_store(dir / "prefs.sqlite");
    const auto r = run_payload({"--window", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--scene", "AREA2",
                                "--seed", std::to_string(kSeed), "--start-shift", std::to_string(kStartShift), "--input",
                                kScript, "--prefs", (dir / "prefs.sqlite").string(), "--frames", std::to_string(kFrames),
                                "--screenshot", (dir / "v.png").string(), "--screenshot-every", std::to_string(kEvery)},
                               dir);
    ASSERT_EQ(r.status, 0) << r.out << r.err;

    // The same flight here.
    testsupport::TempDir here{"vehicles-window"};
    write_store(here / "prefs.sqlite");
    pf::LogCapture quiet;
    pf::Game game{here / "prefs.sqlite"};
    ASSERT_TRUE(area2_flight::start_scripted_flight(game, kSeed, kStartShift, area2_flight::read_script(kScript), kWidth,
                                                    kHeight));
    const pf::Camera* cam = game.find(obj::Main_Camera)->get_component<pf::Camera>();
    const pf::Rect view{0, 0, kWidth, kHeight};
    auto in_view = [&](const pf::Vec3& p) { return p.z > 0.0f && view.contains({p.x, p.y}); };

    std::vector<VEHICLEcontrol*> vehicles;
    game.find_all_of_type(vehicles, true);
    std::vector<TrainControl*> trains;
    game.find_all_of_type(trains, true);
    pf::Handle<pf::Object> troop_truck = game.find(obj::cmp::Militarytruck_transport);
    ASSERT_TRUE(troop_truck);
    const pf::Vec3 truck_at = troop_truck->position();

    std::vector<Seen> cars;  // civilian cars driving in view at kTrafficFrame
    // A wreck's place in the second shot after it came, and in the second shot before (the vehicle
    // stands still until then, so its place on the screen is known in every shot).
    struct Wreck {
        std::string name;
        pf::Vec3 at{0.0f};
        int frame = 0, shot = 0;
        pf::Vec3 during{0.0f};
        std::vector<pf::Vec3> shots;  // the vehicle's place in every shot, by shot number
    };
    Wreck truck, train;
    truck.name = "troop truck";
    train.name = "train unit";
    truck.at = truck_at;
    std::vector<std::vector<pf::Vec3>> train_shots(trains.size());
    for (int f = 1; f <= kFrames; ++f) {
        game.step_frame(kFrame);
        if (f == kTrafficFrame) {
            for (VEHICLEcontrol* v : vehicles) {
                pf::Object* body = v->CAR.get();
                if (v->MilitaryVehicle || v->BoatShip || v->NeverMove || !v->enabled() || !body || !body->active())
                    continue;
                const auto* mr = body->get_component<pf::MeshRenderer>();
                if (!mr || !mr->enabled() || !mr->shared_material()) continue;
                const pf::Vec3 p = cam->world_to_screen_point(body->position());
                if (in_view(p)) cars.push_back({v->object().name(), mr->shared_material()->color, p});
            }
        }
        if (f % kEvery == 0) {
            truck.shots.push_back(cam->world_to_screen_point(truck_at));
            for (std::size_t i = 0; i < trains.size(); ++i)
                if (!trains[i]->destroyed) train_shots[i].push_back(cam->world_to_screen_point(trains[i]->object().position()));
        }
        if (!truck.frame && !troop_truck->active_self()) {
            truck.frame = f;
            truck.shot = (f / kEvery + 2) * kEvery;
        }
        if (!train.frame)
            for (std::size_t i = 0; i < trains.size(); ++i)
                if (trains[i]->destroyed) {
                    train.frame = f;
                    train.at = trains[i]->object().position();
                    train.shot = (f / kEvery + 2) * kEvery;
                    train.shots = train_shots[i];
                }
        for (Wreck* w : {&truck, &train})
            if (w->frame && f == w->shot) w->during = cam->world_to_screen_point(w->at);
    }

    auto shot = [&](int frame) {
        char name[32];
        std::snprintf(name, sizeof name, "v-%06d.png", frame);
        return std::make_unique<Png>((dir / name).string());
    };

    // The traffic: each woken car in view shows its paint where it drives.
    ASSERT_GE(cars.size(), 2u) << "fewer than two woken cars in view at frame " << kTrafficFrame;
    const auto traffic = shot(kTrafficFrame);
    ASSERT_TRUE(traffic->ok()) << r.out;
    for (const Seen& c : cars) {
        const int n = traffic->count(around(c.screen, kCarReach), [&](const Rgb& px) { return shows_paint(px, c.paint); });
        std::printf("%s at %.0f, %.0f: %d pixels of its paint\n", c.name.c_str(), c.screen.x, c.screen.y, n);
        EXPECT_GE(n, 6) << c.name << " does not show at " << c.screen.x << ", " << c.screen.y;
    }

    // The wrecks: fire where the troop truck and the train unit were in the shot after the TNT, none
    // there before it.
    for (const Wreck* w : {&truck, &train}) {
        SCOPED_TRACE(w->name);
        ASSERT_GT(w->frame, 0) << "the TNT did not wreck it";
        ASSERT_LE(w->shot, kFrames);
        const int before_shot = (w->frame / kEvery - 1) * kEvery;  // the second shot before
        ASSERT_GE(before_shot, kEvery);
        const pf::Vec3 before_at = w->shots[static_cast<std::size_t>(before_shot / kEvery - 1)];
        ASSERT_TRUE(in_view(w->during)) << "off screen at " << w->during.x << ", " << w->during.y;
        ASSERT_TRUE(in_view(before_at)) << "off screen before at " << before_at.x << ", " << before_at.y;
        const auto after = shot(w->shot), before = shot(before_shot);
        ASSERT_TRUE(after->ok() && before->ok());
        const int burning = after->count(around(w->during, kWreckReach), fire);
        const int earlier = before->count(around(before_at, kWreckReach), fire);
        std::printf("%s wrecked at frame %d: %d fire pixels in frame %d, %d in frame %d\n", w->name.c_str(), w->frame,
                    burning, w->shot, earlier, before_shot);
        EXPECT_GE(burning, earlier + 40) << "no fire at the wreck";
    }
}

}  // namespace
