#pragma once
// The bomber's flight on "BOMBERPLANE": cruise speed held every physics step, sideways steering by
// touching the "LEFT" and "RIGHT" zones, the push back from the two side borders, the slowed start
// of the level, the speed boost, pause, and the timer of the fuel step.
#include <cstdint>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"

namespace pf {
class Camera;
class Image;
class RigidBody;
}  // namespace pf

class AnroidMoveArrowcontrol : public pf::Component {
public:
    static constexpr float kCruiseSpeed = 4.0f;
    static constexpr float kTrainingCruiseSpeed = 3.5f;
    static constexpr float kLeftBorder = -231.0f;
    static constexpr float kRightBorder = 281.0f;
    static constexpr float kBorderPush = 40.0f;     // per unit beyond the border
    static constexpr float kBorderForward = 50.0f;
    static constexpr float kSteerForward = 42.0f;
    static constexpr double kFuelStep = 18.0;       // seconds between fuel steps
    // The steering ray goes through the touched part of the screen as if the screen were 16:9 (the
    // shape the "LEFT"/"RIGHT" zones are laid out for), so a screen's side edges steer at any window
    // shape while the zones, which are colliders in the world, stay where they are.
    static constexpr float kSteerViewAspect = 16.0f / 9.0f;
    static constexpr float kSteerGrid = 8192.0f;  // steering points are whole 1/8192ths of the screen

    float speed = 1.0f;  // common factor of every force applied here
    float power = 0.0f;  // forward thrust
    float Right = 0.0f;  // sideways steering force
    std::uint32_t Maskedlayers = 0xFFFFFFFFu;  // layers the steering ray tests
    double T1 = 4.0;     // fuel-step timer: first step 14 s into the level, then every 18 s
    pf::Handle<pf::Object> PlaneHealth;  // carries PlayerHealthFuel
    float MoveBack = 0.0f;
    pf::Handle<pf::Object> Crashpoint;
    bool HaltFire = false;  // a steering zone is being touched: the guns hold fire
    float NormalizeSpeeds = 0.0f;  // cruise speed the velocity is rescaled to every step
    pf::Handle<pf::Object> bs;     // bank object
    float amount = 0.0f;           // bank amount, 0..7
    bool pausenow = false;
    pf::Handle<pf::Image> PauseGameButton;
    std::string Sptite1pause, Sprite2unpause;  // the pause button's two pictures
    pf::Handle<pf::Object> MenuButton;      // "MenuBut"
    pf::Handle<pf::Object> MenuButtonZoom;  // "LayoutOBJ (2)"
    pf::Handle<pf::Object> BOOSTbutton;     // "SPEEDburst"
    pf::Handle<pf::Object> DeleteBox;
    std::string CurrentScene;
    pf::Handle<pf::Camera> MCam;   // the camera of "Main Camera"
    pf::Handle<pf::RigidBody> RD;  // own rigid body

    static void describe(pf::TypeBuilder<AnroidMoveArrowcontrol>& t);

    void on_create() override;
    void on_physics_step() override;

    void PauseGame();
    void SpeedBooster();
    void CrashIT();

    float cruise_speed() const;

    // The point of a 16:9 view (across from its centre line in units of its height, and up it) that a
    // touch at `pixel` of a `screen` steers through, the same at every window size; the satellite
    // view's steering uses it too.
    static pf::Vec2 steer_point(const pf::Vec2& pixel, const pf::Vec2& screen);

private:
    pf::Routine SlowStart();
    pf::Routine SpeedBoost();
    void steer();
    void drop_fuel();
};
