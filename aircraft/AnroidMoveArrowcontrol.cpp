#include "aircraft/AnroidMoveArrowcontrol.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "aircraft/PlayerHealthFuel.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/fields/fields.hpp"
#include "platform/ui/image.hpp"

namespace {

using AMC = AnroidMoveArrowcontrol;

// The slowed start of a level: time scale and what is shown at each step, then the wait (game time,
// so pause halts it). The waits add up from the start of the level, so frame lengths never add up
// to a later ramp: time scale 1 comes at the first frame 0.24 s into the level.
enum Show : unsigned { kNone = 0, kBank = 1, kZoomButtons = 2, kBoostButton = 4, kDeleteBox = 8 };
struct StartStep {
    float time_scale;  // < 0: unchanged
    unsigned show;
    double wait;
};
constexpr std::array<StartStep, 6> kSlowStart{{
    {0.01f, kNone, 0.04},
    {0.5f, kBank | kZoomButtons, 0.1},
    {0.7f, kNone, 0.1},
    {1.0f, kZoomButtons, 8.0},
    {-1.0f, kBoostButton, 1.0},
    {-1.0f, kDeleteBox, 0.0},
}};

// The speed boost: cruise speeds in turn, each held for its wait; then the boost button returns.
constexpr float kCruise = -1.0f;  // back to the scene's cruise speed
struct BoostStep {
    float speed;   // new NormalizeSpeeds, or kCruise
    double t1_add; // added to the fuel-step timer
    double wait;
};
constexpr std::array<BoostStep, 9> kSpeedBoost{{
    {4.5f, 0.0, 0.5},
    {5.0f, 0.0, 0.5},
    {5.5f, 0.0, 0.5},
    {6.0f, 0.0, 8.0},
    {6.8f, 0.0, 8.0},
    {5.8f, 0.0, 4.0},
    {5.0f, 2.0, 4.0},
    {4.5f, 0.0, 8.0},
    {kCruise, 2.0, 37.0},
}};

// The steering zones: the tag the ray hits and the side it steers to.
struct Zone {
    std::string_view tag;
    float side;
};
constexpr std::array<Zone, 2> kZones{{{tag::LEFT, -1.0f}, {tag::RIGHT, 1.0f}}};
constexpr float kBankStep = 0.05f;
constexpr float kBankMax = 7.0f;
constexpr float kBankReturn = 0.02f;
constexpr float kMinSpeed = 1e-5f;

// Where the crash point is moved at each fuel step; x is drawn from -100 to 99.
constexpr int kCrashXMin = -100;
constexpr int kCrashXMax = 99;
constexpr float kCrashY = -123.5f;
constexpr float kCrashZ = 121.8f;

void set(const pf::Handle<pf::Object>& link, bool on) {
    if (pf::Object* o = link.get()) o->set_active(on);
}

}  // namespace

void AnroidMoveArrowcontrol::describe(pf::TypeBuilder<AnroidMoveArrowcontrol>& t) {
    t.method("PauseGame", &AMC::PauseGame)
        .method("SpeedBooster", &AMC::SpeedBooster)
        .method("CrashIT", &AMC::CrashIT)
        .field("speed", pf::field(&AMC::speed))
        .field("power", pf::field(&AMC::power))
        .field("Right", pf::field(&AMC::Right))
        .field("Maskedlayers", pf::field(&AMC::Maskedlayers))
        .field("PlaneHealth", pf::field(&AMC::PlaneHealth))
        .field("Crashpoint", pf::field(&AMC::Crashpoint))
        .field("bs", pf::field(&AMC::bs))
        .field("PauseGameButton", pf::field(&AMC::PauseGameButton))
        .field("Sptite1pause", pf::field(&AMC::Sptite1pause))
        .field("Sprite2unpause", pf::field(&AMC::Sprite2unpause))
        .field("DeleteBox", pf::field(&AMC::DeleteBox));
}

float AnroidMoveArrowcontrol::cruise_speed() const {
    return CurrentScene == scene::TrainingLevel ? kTrainingCruiseSpeed : kCruiseSpeed;
}

void AnroidMoveArrowcontrol::on_create() {
    RD = object().get_component<pf::RigidBody>();
    pf::Object* cam = find(obj::Main_Camera);
    MCam = cam ? cam->get_component<pf::Camera>() : nullptr;
    CurrentScene = game().active_scene();

    MenuButton = find(obj::MenuBut);
    set(MenuButton, false);
    BOOSTbutton = find(obj::SPEEDburst);
    set(BOOSTbutton, false);
    MenuButtonZoom = find(obj::LayoutOBJ_2);

    start_routine(SlowStart());
    NormalizeSpeeds = cruise_speed();
}

pf::Routine AnroidMoveArrowcontrol::SlowStart() {
    double due = time().time;
    for (const StartStep& s : kSlowStart) {
        if (s.time_scale >= 0.0f) game().set_time_scale(s.time_scale);
        if (s.show & kBank) set(bs, true);
        if (s.show & kZoomButtons) set(MenuButtonZoom, true);
        if (s.show & kBoostButton) set(BOOSTbutton, true);
        if (s.show & kDeleteBox) set(DeleteBox, true);
        if (s.wait <= 0.0) continue;
        due += s.wait;
        co_await pf::wait(due - time().time);
    }
}

void AnroidMoveArrowcontrol::on_physics_step() {
    const double dt = time().delta;
    T1 += dt;

    pf::RigidBody* rb = RD.get();
    if (!rb) {
        missing("rigid body on the bomber");
        return;
    }
    // Whatever pushed the bomber, it flies on at the cruise speed; forces only turn it.
    const pf::Vec3 v = rb->velocity();
    const float len = pf::length(v);
    rb->set_velocity(len < kMinSpeed ? pf::Vec3(0.0f) : v * (NormalizeSpeeds / len));

    if (T1 >= kFuelStep) {
        drop_fuel();
        T1 = 0.0;
        if (pf::Object* cp = Crashpoint.get())
            cp->set_local_position({static_cast<float>(random().range(kCrashXMin, kCrashXMax + 1)), kCrashY, kCrashZ});
    }

    const float f = speed * static_cast<float>(dt);
    const float x = object().position().x;
    if (x <= kLeftBorder) {
        MoveBack = (kLeftBorder - x) * kBorderPush;
        rb->add_force({MoveBack * f, 0.0f, kBorderForward * f});
        rb->add_force({0.0f, 0.0f, kBorderForward * f});
    }
    if (x >= kRightBorder) {
        MoveBack = (x - kRightBorder) * kBorderPush;
        rb->add_force({-MoveBack * f, 0.0f, kBorderForward * f});
        rb->add_force({0.0f, 0.0f, kBorderForward * f});
    }

    steer();

    if (amount > 0.0f) amount -= kBankReturn;
    if (pf::Object* bank = bs.get()) bank->set_local_scale({28.0f - amount, 28.0f, 29.0f});

    rb->add_force({0.0f, 0.0f, power * f});
}

void AnroidMoveArrowcontrol::steer() {
    pf::Input& input = game().system<pf::Input>();
    if (!input.mouse_held()) {
        HaltFire = false;
        return;
    }
    // A touch that began on a button belongs to the UI: it neither steers nor changes HaltFire.
    if (input.pointer_over_ui()) return;
    pf::Camera* cam = MCam.get();
    if (!cam) return;
    const pf::Ray ray = cam->view_point_to_ray(steer_point(input.mouse_position(), input.screen_size()));
    pf::RaycastHit hit;
    if (!game().system<pf::Physics>().raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(),
                                              Maskedlayers, hit))
        return;
    const pf::Object& zone_obj = hit.collider->object();
    for (const Zone& z : kZones) {
        if (!zone_obj.compare_tag(z.tag)) continue;
        HaltFire = true;
        const float f = speed * static_cast<float>(time().delta);
        RD->add_force({z.side * Right * f, 0.0f, kSteerForward * f});
        RD->add_force({0.0f, 0.0f, kSteerForward * f});
        amount = std::min(amount + kBankStep, kBankMax);
    }
}

pf::Vec2 AnroidMoveArrowcontrol::steer_point(const pf::Vec2& pixel, const pf::Vec2& screen) {
    if (!(screen.x > 0.0f) || !(screen.y > 0.0f)) return {0.0f, 0.5f};
    // The touch as a fraction of the screen, on a fine grid so that the same part of the screen gives
    // exactly the same ray at every window size, then across a 16:9 view in units of its height.
    const pf::Vec2 f = glm::round(pf::Vec2{pixel.x / screen.x, pixel.y / screen.y} * kSteerGrid) / kSteerGrid;
    return {(f.x - 0.5f) * kSteerViewAspect, f.y};
}

void AnroidMoveArrowcontrol::drop_fuel() {
    pf::Object* o = PlaneHealth.get();
    PlayerHealthFuel* phf = o ? o->get_component<PlayerHealthFuel>() : nullptr;
    if (phf) phf->DropFuel();
    else missing("PlayerHealthFuel link (PlaneHealth)");
}

void AnroidMoveArrowcontrol::PauseGame() {
    pausenow = !pausenow;
    set(MenuButton, pausenow);
    if (pf::Image* button = PauseGameButton.get()) button->sprite = pausenow ? Sprite2unpause : Sptite1pause;
    game().set_time_scale(pausenow ? 0.0 : 1.0);
}

void AnroidMoveArrowcontrol::SpeedBooster() {
    set(BOOSTbutton, false);
    drop_fuel();
    start_routine(SpeedBoost());
}

pf::Routine AnroidMoveArrowcontrol::SpeedBoost() {
    for (const BoostStep& s : kSpeedBoost) {
        NormalizeSpeeds = s.speed == kCruise ? cruise_speed() : s.speed;
        T1 += s.t1_add;
        co_await pf::wait(s.wait);
    }
    set(BOOSTbutton, true);
}

void AnroidMoveArrowcontrol::CrashIT() { NormalizeSpeeds = 0.0f; }
