#include "content/key_bindings.hpp"

#include <string>
#include <vector>

#include "content/aircraft_objects.hpp"
#include "content/gun_objects.hpp"
#include "content/stats_canvas.hpp"
#include "content/weapon_objects.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/host/key_bindings.hpp"

namespace content {

namespace {

namespace a = aircraft_names;
namespace w = weapon_object_names;
namespace g = gun_object_names;


struct ZoneKey {
    pf::Key key;
    pf::Vec2 at;
    float view_aspect;  // 0: `at` is a fraction of the screen; else of a view of this shape
};
// The steering keys hold the screen's side edges (the steering ray maps the screen onto a 16:9
// view); the gun key points the same way from the main camera at any window shape, as the aim is
// taken in units of the view's height.
const ZoneKey kZoneKeys[] = {
    {pf::Key::Left, kSteerLeftPoint, 0.0f}, {pf::Key::A, kSteerLeftPoint, 0.0f},
    {pf::Key::Right, kSteerRightPoint, 0.0f}, {pf::Key::D, kSteerRightPoint, 0.0f},
    {pf::Key::F, kGunAimPoint, kZoneKeysAspect},
};

struct ButtonKey {
    pf::Key key;
    std::vector<std::string_view> buttons;  // the first one shown is tapped
};
const std::vector<ButtonKey>& button_keys() {
    static const std::vector<ButtonKey> keys = {
        // Weapons bay: drop (or the satellite laser when it is armed), next and previous kind.
        {pf::Key::Space, {w::DropButton, w::DropButtonSide, w::IcarusUplink, w::IcarusUplinkSide}},
        {pf::Key::Up, {w::NextWeapon}},
        {pf::Key::E, {w::NextWeapon}},
        {pf::Key::Down, {w::PreviousWeapon}},
        {pf::Key::Q, {w::PreviousWeapon}},
        {pf::Key::R, {w::DroneButton}},
        {pf::Key::X, {w::ParaDrop}},
        {pf::Key::C, {w::ParatrooperChange}},
        {pf::Key::G, {w::FlaresButton}},
        {pf::Key::L, {w::LaserMode}},
        // Guns: the next gun, each gun's next ammunition type, the air strike.
        {pf::Key::Tab, {g::GunButton}},
        {pf::Key::H, {g::GatlingAmmoButton}},
        {pf::Key::J, {g::AAAmmoButton}},
        {pf::Key::K, {g::ValcanAmmoButton}},
        {pf::Key::V, {g::AirStrikeButton}},
        // Flight: boost and pause.
        {pf::Key::B, {a::BoostButton}},
        {pf::Key::P, {a::PauseButton}},
        {pf::Key::Escape, {a::PauseButton}},
        // Views: 1 main, 2 side, 3 follow, 4 satellite; zoom and target lines.
        {pf::Key::Num1, {a::ViewMainFromSideButton, a::ViewMainFromTopButton, a::ViewMainFromSatelliteButton}},
        {pf::Key::Num2, {a::ViewSideButton}},
        {pf::Key::Num3, {a::ViewFollowButton}},
        {pf::Key::Num4, {a::ViewSatelliteButton}},
        {pf::Key::Z, {a::ZoomButton, a::SideZoomButton}},
        {pf::Key::T, {a::TargetsButton}},
        // The statistics screen: restart, back.
        {pf::Key::Enter, {obj::RestartButton}},
        {pf::Key::Backspace, {stats_names::BackButton}},
    };
    return keys;
}

}  // namespace

void bind_play_keys(pf::Game& game) {
    auto& keys = game.system<pf::KeyBindings>();
    for (const ZoneKey& z : kZoneKeys) keys.bind_touch_zone(z.key, z.at, 0, z.view_aspect);
    for (const ButtonKey& b : button_keys()) keys.bind_buttons(b.key, {b.buttons.begin(), b.buttons.end()});
}

}  // namespace content
