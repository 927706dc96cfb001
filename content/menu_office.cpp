/*
 * Fills animator controllers and flag meshes in code and hands them to the platform under fixed
 * string names, which the layout files use to find them. Each controller is built as a local value
 * from single-key poses or short moves, then moved into the registry, so the functions share no
 * state and can run in any order among themselves. The camera, the door and the two-pose switches
 * change state through boolean parameters, while the plane display, the red button and the opening
 * clips have no transitions. Scene registration is a separate step that ties each scene name to
 * its layout path.
 */
#include "content/menu_office.hpp"

#include <string>
#include <vector>

#include "contract/SceneContract.hpp"
#include "menu/FlagChange.hpp"
#include "platform/anim/clip.hpp"
#include "platform/core/game.hpp"
#include "platform/render/assets.hpp"
#include "platform/scene/layout.hpp"

namespace content {

namespace {

using pf::AnimationClip;
using pf::AnimatorController;
using pf::Track;
using pf::TrackProperty;
using pf::Vec3;

// A state that holds one pose (the transitions' blends move between poses).
AnimationClip pose(std::string name, std::vector<Track> tracks) {
    // The tracks passed in come from at() and hold a single key, so the half-second length does
    // not alter what is shown.
    return {.name = std::move(name), .length = 0.5f, .tracks = std::move(tracks)};
}
// One key at time zero gives a constant value for the whole clip.
Track at(std::string path, TrackProperty p, Vec3 v) { return {.path = std::move(path), .property = p, .keys = {{0.0f, v}}}; }
Track move(std::string path, TrackProperty p, Vec3 from, Vec3 to, float seconds) {
    return {.path = std::move(path), .property = p, .keys = {{0.0f, from}, {seconds, to}}};
}

// The menu camera's places: the office, close to the table, the contract, the laptop, the vault.
struct CameraPlace {
    // Points at a string literal, so it stays valid. The name must match a transition's .to in
    // register_camera, or that place cannot be reached.
    const char* state;
    Vec3 position, euler;
};
// Rotations are in degrees: x tilts the view down, y turns it, so the vault is seen after an 82
// degree turn.
constexpr CameraPlace kCameraPlaces[] = {
    {"Office", {0.0f, 3.2f, -4.5f}, {13.0f, 0.0f, 0.0f}},
    {"TableClose", {0.0f, 4.6f, -0.6f}, {48.0f, 0.0f, 0.0f}},
    {"Contract", {-2.6f, 2.6f, 1.0f}, {62.0f, 0.0f, 0.0f}},
    {"Computer", {-2.6f, 2.1f, 2.0f}, {22.0f, 0.0f, 0.0f}},
    {"Vault", {5.3f, 2.4f, 7.5f}, {42.0f, 82.0f, 0.0f}},
};

// Exactly one transition matches each combination of the four booleans, because every lower place
// also demands that the higher ones are false. The order is computer, vault, contract, table,
// office. With contract and table both true, TableClose fails on contract and only Contract
// matches. A new place needs its own parameter and a false condition in every transition ranked
// below it.
void register_camera() {
    AnimatorController c;
    c.default_state = "Office";
    for (const CameraPlace& p : kCameraPlaces)
        c.states.push_back(pose(p.state, {at("", TrackProperty::Position, p.position), at("", TrackProperty::Rotation, p.euler)}));
    c.parameters = {{std::string(param::Computer)}, {std::string(param::Contract)}, {std::string(param::TABLEclose)}, {std::string(param::VAULT)}};
    const std::string computer(param::Computer), contract(param::Contract), table(param::TABLEclose), vault(param::VAULT);
    constexpr float kBlend = 0.6f;
    c.transitions = {
        {.to = "Computer", .conditions = {{computer, true}}, .blend = kBlend},
        {.to = "Vault", .conditions = {{vault, true}, {computer, false}}, .blend = kBlend},
        {.to = "Contract", .conditions = {{contract, true}, {computer, false}, {vault, false}}, .blend = kBlend},
        {.to = "TableClose", .conditions = {{table, true}, {contract, false}, {computer, false}, {vault, false}}, .blend = kBlend},
        {.to = "Office", .conditions = {{table, false}, {contract, false}, {computer, false}, {vault, false}}, .blend = kBlend},
    };
    pf::register_animator_controller("OfficeCamera", std::move(c));
}

// Two poses switched by one boolean.
void register_switch(const char* name, std::string_view parameter, Track off, Track on, float blend) {
    // Both tracks should drive the same path and property, otherwise one pose leaves behind what
    // the other changed. The two transitions test opposite values of one parameter, so only one
    // can leave each state.
    AnimatorController c;
    c.default_state = "Off";
    c.states = {pose("Off", {std::move(off)}), pose("On", {std::move(on)})};
    const std::string p(parameter);
    c.parameters = {{p}};
    c.transitions = {{.from = "Off", .to = "On", .conditions = {{p, true}}, .blend = blend},
                     {.from = "On", .to = "Off", .conditions = {{p, false}}, .blend = blend}};
    pf::register_animator_controller(name, std::move(c));
}

void register_door() {
    // Open at the start; DoorClosed shuts it, DoorSemi leaves it half open.
    AnimatorController c;
    // Semi wins over closed: with both true, Closed fails on its semi condition and only Semi
    // matches. With both false only Open matches, so each combination has one result.
    c.default_state = "Open";
    c.states = {pose("Open", {at("Leaf", TrackProperty::Rotation, {0.0f, -100.0f, 0.0f})}),
                pose("Closed", {at("Leaf", TrackProperty::Rotation, {0.0f, 0.0f, 0.0f})}),
                pose("Semi", {at("Leaf", TrackProperty::Rotation, {0.0f, -45.0f, 0.0f})})};
    const std::string closed(param::DoorClosed), semi(param::DoorSemi);
    c.parameters = {{closed}, {semi}};
    c.transitions = {{.to = "Closed", .conditions = {{closed, true}, {semi, false}}, .blend = 0.4f},
                     {.to = "Semi", .conditions = {{semi, true}}, .blend = 0.4f},
                     {.to = "Open", .conditions = {{closed, false}, {semi, false}}, .blend = 0.4f}};
    pf::register_animator_controller("OfficeDoor", std::move(c));
}

void register_plane_display() {
    // The bomber display turns slowly on its stand and flies out when a flight is launched.
    AnimatorController c;
    c.default_state = std::string(anim::PlaneSelect);
    // A full 360 degrees in 12 seconds is 30 degrees a second, and the last pose equals the first,
    // so the loop shows no jump. The two fly-out states do not set loop, and without transitions
    // they have to be started by name.
    c.states = {{.name = std::string(anim::PlaneSelect), .length = 12.0f, .loop = true,
                 .tracks = {move("Model", TrackProperty::Rotation, {0, 0, 0}, {0, 360, 0}, 12.0f)}},
                {.name = std::string(anim::PlaneSelectOut), .length = 1.0f,
                 .tracks = {move("Model", TrackProperty::Position, {0, 0, 0}, {0, 1.5f, 8.0f}, 1.0f)}},
                {.name = std::string(anim::PlaneSelectOutSlow), .length = 3.0f,
                 .tracks = {move("Model", TrackProperty::Position, {0, 0, 0}, {0, 0.6f, 2.5f}, 3.0f)}}};
    pf::register_animator_controller("OfficePlaneDisplay", std::move(c));
}

void register_red_button() {
    AnimatorController c;
    c.default_state = "Idle";
    // The press moves 0.05 along x by 0.2 s and is back at zero by 0.4 s, so the clip ends in the
    // Idle pose.
    c.states = {pose("Idle", {at("Button", TrackProperty::Position, {0, 0, 0})}),
                {.name = std::string(anim::DrawRedButton), .length = 0.4f,
                 .tracks = {{.path = "Button", .property = TrackProperty::Position,
                             .keys = {{0.0f, {0, 0, 0}}, {0.2f, {0.05f, 0, 0}}, {0.4f, {0, 0, 0}}}}}}};
    pf::register_animator_controller("OfficeRedButton", std::move(c));
}

void register_opening() {
    // The bomber crosses the view; the blast on the horizon flashes, grows and leaves its cloud.
    AnimatorController bomber;
    bomber.states = {{.name = "Fly", .length = 10.0f,
                      .tracks = {move("", TrackProperty::Position, {-40.0f, 14.0f, 30.0f}, {40.0f, 18.0f, 60.0f}, 10.0f)}}};
    pf::register_animator_controller("OpeningBomber", std::move(bomber));
    AnimatorController blast;
    // The repeated zero keys hold a part invisible until its turn; without the one at 1.0 s the
    // flash would start growing at once. The flash peaks at 1.3 s and is gone at 1.8 s, the ball
    // peaks at 3.0 s and the cloud appears after 2.5 s, by which time its position track is
    // already rising.
    blast.states = {{.name = "Blast", .length = 6.0f,
                     .tracks = {{.path = "Flash", .property = TrackProperty::Scale,
                                 .keys = {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 0}}, {1.3f, {60, 60, 60}}, {1.8f, {0, 0, 0}}}},
                                {.path = "Ball", .property = TrackProperty::Scale,
                                 .keys = {{0.0f, {0, 0, 0}}, {1.2f, {0, 0, 0}}, {3.0f, {70, 70, 70}}, {4.5f, {40, 40, 40}}}},
                                {.path = "Cloud", .property = TrackProperty::Scale,
                                 .keys = {{0.0f, {0, 0, 0}}, {2.5f, {0, 0, 0}}, {6.0f, {120, 90, 120}}}},
                                {.path = "Cloud", .property = TrackProperty::Position,
                                 .keys = {{0.0f, {0, 0, 0}}, {6.0f, {0, 60, 0}}}}}}};
    pf::register_animator_controller("OpeningBlast", std::move(blast));
}

// A flag n (1..13) is a plate with n raised bars across it, so each one can be told apart in grey box.
void register_flag_meshes(pf::Assets& assets) {
    for (int n = 1; n <= menu::kFlagCount; ++n) {
        std::vector<Vec3> positions;
        std::vector<std::uint32_t> indices;
        auto box = [&](Vec3 lo, Vec3 hi) {
            // Indices count from the vertices already stored, so the plate uses 0 to 7 and the
            // first bar 8 to 15.
            const auto base = static_cast<std::uint32_t>(positions.size());
            // The bits of i pick the corner: 1 for x, 2 for y, 4 for z. Corner 5 is therefore high
            // x, low y, high z.
            for (int i = 0; i < 8; ++i)
                positions.push_back({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
            // Six faces of two triangles each, indexed by that corner numbering and wound so that
            // every normal points out of the box. Changing the bit order above would break this
            // table.
            constexpr std::uint32_t kFaces[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                                  2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
            for (std::uint32_t f : kFaces) indices.push_back(base + f);
        };
        box({0.0f, -0.27f, -0.01f}, {0.8f, 0.27f, 0.01f});
        // Dividing by n + 1 leaves a margin at both ends: three bars stand at x 0.2, 0.4 and 0.6.
        // At 13 the spacing is about 0.057, still wider than a bar's 0.03.
        const float step = 0.8f / static_cast<float>(n + 1);
        for (int b = 1; b <= n; ++b) {
            const float x = step * static_cast<float>(b);
            // Bars reach 0.02 beyond the plate on both sides, so they show from front and back.
            box({x - 0.015f, -0.25f, -0.03f}, {x + 0.015f, 0.25f, 0.03f});
        }
        assets.define_mesh("Flag" + std::to_string(n), std::move(positions), std::move(indices));
    }
}

}  // namespace

void register_menu_assets(pf::Game& game) {
    register_camera();
    // The page stops one degree short of a half turn, where both directions round would be equally
    // long.
    register_switch("OfficeFilePage", param::OPENCLOSE, at("", TrackProperty::Rotation, {0, 0, 0}),
                    at("", TrackProperty::Rotation, {0, 0, 179.0f}), 0.5f);
    // Active is carried in the x component, 0 for hidden and 1 for shown. An on/off value has
    // nothing between to blend, hence the zero blend time.
    register_switch("OfficeSideMenu", param::INOUT, at("Panel", TrackProperty::Active, {0, 0, 0}),
                    at("Panel", TrackProperty::Active, {1, 0, 0}), 0.0f);
    register_switch("OfficeDrawer", param::OPEN, at("Box", TrackProperty::Position, {0, 0, 0}),
                    at("Box", TrackProperty::Position, {0, 0, -0.55f}), 0.3f);
    register_switch("OfficeVaultDoor", param::OPEN, at("Leaf", TrackProperty::Rotation, {0, 0, 0}),
                    at("Leaf", TrackProperty::Rotation, {0, 110.0f, 0}), 0.8f);
    register_door();
    register_plane_display();
    register_red_button();
    register_opening();
    register_flag_meshes(game.system<pf::Assets>());
}

void register_menu_scenes(pf::Game& game) {
    pf::register_layout_scene(game, scene::ZORBMENU, pf::content_path(kMenuLayout));
    pf::register_layout_scene(game, kOpeningScene, pf::content_path(kOpeningLayout));
}

}  // namespace content
