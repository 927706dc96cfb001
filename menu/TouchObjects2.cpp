/*
 * Turns a press on an object in the office scene into one menu action. Control runs from on_frame,
 * which filters the pointer, through tap, which casts the ray, to tapped, which switches on the
 * action found for the object's tag; goal and vault hold the two longer actions. An action works
 * by setting bools on the camera, side menu and door animators, or by calling a component on the
 * tapped object or on a linked one. Links are looked up at the moment of use, and several actions
 * give up early when the component they need is absent. on_start hides the profiles and the code
 * box, which later taps bring up.
 */
#include "menu/TouchObjects2.hpp"

#include <string>

#include "contract/SceneContract.hpp"
#include "menu/ComputerControl.hpp"
#include "menu/FileControl.hpp"
#include "menu/FlagChange.hpp"
#include "menu/GoldBoxControl.hpp"
#include "menu/GoldWarehouseControl.hpp"
#include "menu/MenuControlmain.hpp"
#include "menu/MenuLinks.hpp"
#include "menu/MissionGoals.hpp"
#include "menu/PrivacyPolicy.hpp"
#include "menu/SHOPwindow.hpp"
#include "menu/ScreenResolutionSet.hpp"
#include "menu/TypeOutMenu.hpp"
#include "platform/anim/animator.hpp"
#include "platform/app/application.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/fields/fields.hpp"

namespace {
constexpr std::string_view kOwner = "TouchObjects2";

// A component on a linked object, or null (the first miss of each link is logged).
template <class C>
C* linked(const pf::Handle<pf::Object>& link, std::string_view link_name) {
    pf::Object* o = link.get();
    C* c = o ? o->get_component<C>() : nullptr;
    // An empty link and an object without a C both end here, so callers need a single null test.
    // The key holds the link name but not the component type: the free rounds and the vault both
    // go through ComputerLaptop and share the key "TouchObjects2:ComputerLaptop".
    if (!c)
        pf::log_once(std::string(kOwner) + ":" + std::string(link_name),
                     std::string(kOwner) + ": " + std::string(link_name) + " has nothing to call; that tap is skipped");
    return c;
}
}  // namespace

void TouchObjects2::describe(pf::TypeBuilder<TouchObjects2>& t) {
    using T = TouchObjects2;
    t.method("CheckTheGold", &T::CheckTheGold).method("SideMenu", &T::SideMenu);
    t.field("CAM", pf::field(&T::CAM))
        .field("Maskedlayers", pf::field(&T::Maskedlayers))
        .field("AnimSideMenu", pf::field(&T::AnimSideMenu))
        .field("playsound", pf::field(&T::playsound))
        .field("Soundlevel", pf::field(&T::Soundlevel))
        .field("ResulutionEffects", pf::field(&T::ResulutionEffects))
        .field("ComputerLaptop", pf::field(&T::ComputerLaptop))
        .field("PlaneSellect", pf::field(&T::PlaneSellect))
        .field("BankBox", pf::field(&T::BankBox))
        .field("CODEBOX", pf::field(&T::CODEBOX))
        .field("VaultDoor", pf::field(&T::VaultDoor))
        .field("DrawsRedbutton", pf::field(&T::DrawsRedbutton))
        .field("GoldRoomControl", pf::field(&T::GoldRoomControl))
        .field("GoldBox1", pf::field(&T::GoldBox1));
    // One link per profile, named like the profile.
    for (std::size_t i = 0; i < menu::kGoals.size(); ++i)
        t.field(menu::kGoals[i].profile, [i](T& c, const pf::FieldValue& v, std::string& e) {
            // An array element has no pointer to member, hence the lambda. It captures i by value
            // so that each reader keeps its own row after the loop has ended. profiles thus
            // follows the order of menu::kGoals, which on_start and goal rely on when they index
            // both with one number.
            return pf::read_value(v, c.profiles[i], e);
        });
}

void TouchObjects2::on_start() {
    for (std::size_t i = 0; i < profiles.size(); ++i) menu::show(profiles[i], false, kOwner, menu::kGoals[i].profile);
    menu::show(CODEBOX, false, kOwner, "CODEBOX");
    // The first gold check is deferred by 0.05 instead of running inside on_start; vault repeats
    // the check at each opening.
    invoke(&TouchObjects2::CheckTheGold, kGoldCheckDelay);
}

void TouchObjects2::CheckTheGold() {
    if (auto* gold = linked<GoldWarehouseControl>(GoldRoomControl, "GoldRoomControl")) gold->CheckGoldBoxes();
}

void TouchObjects2::SideMenu() {
    // SideMonoff starts false, so the first call sends true and the second false.
    SideMonoff = !SideMonoff;
    menu::set_bool(AnimSideMenu.get(), param::INOUT, SideMonoff);
}

pf::Animator* TouchObjects2::camera_animator() const {
    // Null when CAM is empty or carries no animator. Callers pass the result to menu::set_bool
    // without testing it, so that helper has to accept null.
    pf::Object* cam = CAM.get();
    return cam ? cam->get_component<pf::Animator>() : nullptr;
}

void TouchObjects2::on_frame() {
    // The primary pointer: the first touch (the mouse is touch 0). A press that began on the UI
    // belongs to the UI, so a button in front of an office object does not tap the object too.
    const pf::Input& input = game().system<pf::Input>();
    // Touch 0 may be read only once the count is known to be above zero.
    if (input.touch_count() == 0) return;
    const pf::Touch& touch = input.touch(0);
    // Only the frame in which the press begins gets through. A held finger would otherwise act on
    // every frame and flip toggles such as the drawer back and forth.
    if (touch.phase != pf::TouchPhase::Began || touch.over_ui) return;
    tap(touch.position);
}

pf::Object* TouchObjects2::tap(const pf::Vec2& screen_point) {
    // The result is null here just as for a ray that meets nothing, so a caller cannot tell the
    // two apart.
    if (!CAM || !CAM->get_component<pf::Camera>()) {
        pf::log_once("TouchObjects2:CAM", "TouchObjects2: CAM has no camera; taps are skipped");
        return nullptr;
    }
    pf::Object* o = menu::tap_ray(CAM, screen_point, Maskedlayers);
    // The object is returned even if its tag has no action: a non-null result means that something
    // was hit, not that something happened.
    if (o) tapped(*o);
    return o;
}

void TouchObjects2::tapped(pf::Object& hit) {
    const std::optional<menu::TapAction> action = menu::tap_action(hit.tag_name());
    if (!action) return;
    using A = menu::TapAction;
    // Looked up on this component's own object. It may be null, so the launch, maintenance, fuel
    // and weapons cases each test it before the call.
    auto* menu_control = object().get_component<MenuControlmain>();
    pf::Animator* cam = camera_animator();
    // Keeps the side menu's animator and the flag in MenuControlmain in step; setting just one
    // would leave the other with the old state.
    auto side_menu = [&](bool open) {
        menu::set_bool(AnimSideMenu.get(), param::INOUT, open);
        if (menu_control) menu_control->SideMonoff = open;
    };
    // Takes the member function to call as a pointer, so the five settings taps share one link
    // lookup and one way of handling a missing target.
    auto settings = [&](void (ScreenResolutionSet::*toggle)()) {
        if (auto* s = linked<ScreenResolutionSet>(ResulutionEffects, "ResulutionEffects")) (s->*toggle)();
    };
    switch (*action) {
        case A::VoiceOnOff: settings(&ScreenResolutionSet::HIRED); break;
        case A::MusicOnOff: settings(&ScreenResolutionSet::MUSIC); break;
        case A::EffectsOnOff: settings(&ScreenResolutionSet::EffectsOnOff); break;
        case A::ChangeResolution: settings(&ScreenResolutionSet::ChangeRes); break;
        case A::PopulationOnOff: settings(&ScreenResolutionSet::MAXunitsOnOff); break;
        case A::OpenFile: {
            auto* file = hit.get_component<FileControl>();
            // Tested before anything moves: a tagged object without FileControl leaves the camera,
            // the side menu and the plane selection as they were.
            if (!file) break;
            file->OpenFileSwitch();
            menu::set_bool(cam, param::TABLEclose, true);
            menu::set_bool(cam, param::Contract, false);
            side_menu(true);
            menu::play(PlaneSellect, anim::PlaneSelectOutSlow, kOwner, "PlaneSellect");
            break;
        }
        case A::BackFile: {
            // The tapped object is the tab and its first child is the file, so FileControl is
            // looked for on the child and not on the hit.
            pf::Object* file_object = hit.child(0);
            if (!file_object) break;  // a close tab without its file
            Filing = file_object;
            if (auto* file = file_object->get_component<FileControl>()) file->BackFileSwitch();
            break;
        }
        case A::LeaveTable:
            // Clears both camera bools, so one tap leaves the table view set by OpenFile as well
            // as the contract view set by LookAtContract.
            menu::set_bool(cam, param::TABLEclose, false);
            menu::set_bool(cam, param::Contract, false);
            side_menu(false);
            break;
        case A::Drawer:
            DrawOpen = !DrawOpen;
            menu::set_bool(hit.get_component<pf::Animator>(), param::OPEN, DrawOpen);
            break;
        case A::LookAtContract: menu::set_bool(cam, param::Contract, true); break;
        case A::Door: {
            // The state runs 0, 1, 2 and back to 0. From 0, the first tap gives 1 and sets
            // DoorClosed; the second gives 2 and sets DoorSemi; the third reaches 3, wraps to 0
            // and clears both. Both bools are written on each tap, so they are not true together.
            DoorA += 1.0f;
            if (DoorA >= 3.0f) DoorA = 0.0f;
            pf::Animator* door = hit.get_component<pf::Animator>();
            menu::set_bool(door, param::DoorClosed, DoorA == 1.0f);
            menu::set_bool(door, param::DoorSemi, DoorA == 2.0f);
            break;
        }
        case A::Laptop: {
            auto* laptop = hit.get_component<ComputerControl>();
            // Without ComputerControl the tap ends before the bank box is hidden or the camera
            // moves. A missing bank box, in contrast, does not stop the laptop from opening.
            if (!laptop) break;
            if (pf::Object* bank = BankBox.get()) bank->set_active(false);
            menu::set_bool(cam, param::Computer, true);
            side_menu(false);
            laptop->LaptopOn();
            break;
        }
        case A::ChangeFlag:
            if (auto* flag = hit.get_component<FlagChange>()) flag->ChangeFlagImage();
            break;
        case A::PrivacyPage:
            if (!game().system<pf::Application>().open_url(menu::privacy_policy_url()))
                pf::log_warning("The privacy page could not be opened");
            break;
        case A::Launch:
            if (menu_control) menu_control->LaunchMission();
            break;
        case A::Quit: game().system<pf::Application>().quit(); break;
        case A::FreeGunRounds:
            if (auto* shop = linked<SHOPwindow>(ComputerLaptop, "ComputerLaptop")) shop->FreeCentreGunammo();
            hit.set_active(false);
            break;
        case A::GoalProfile: goal(hit); break;
        // This shows the box and does not toggle it: a second tap while it is up sends true again.
        case A::CodewordBox: menu::show(CODEBOX, true, kOwner, "CODEBOX"); break;
        case A::Vault: vault(); break;
        case A::Maintenance:
            if (menu_control) menu_control->MaintananceCheck();
            break;
        case A::ExtraFuel:
            if (menu_control) menu_control->Addfuel();
            break;
        case A::Weapons:
            if (menu_control) menu_control->WeaponsCheck();
            break;
    }
}

void TouchObjects2::goal(pf::Object& hit) {
    pf::log_info("Collider Hit");
    auto* goals = hit.get_component<MissionGoals>();
    if (!goals) return;
    // The profile is picked by the component's MissionGoalName, not by the tag, which is the same
    // action for each goal. The row found indexes both profiles and menu::kGoals; an unknown name
    // ends the tap.
    const std::optional<std::size_t> row = menu::goal_profile(goals->MissionGoalName);
    if (!row) return;
    pf::Object* profile = profiles[*row].get();
    // With no object there is nothing to type on, so the empty link is passed to menu::show with
    // its name and the tap ends.
    if (!profile) {
        menu::show(profiles[*row], true, kOwner, menu::kGoals[*row].profile);
        return;
    }
    // Activated before the typing starts. If enabling the profile sets off its silent typing,
    // StartTypeing stops that and begins again with sound. Tapping the same goal twice likewise
    // restarts the text from its first letter.
    profile->set_active(true);
    if (auto* typing = profile->get_component<TypeOutMenu>()) typing->StartTypeing();
}

void TouchObjects2::vault() {
    // Flipped first, so everything below works with the new state: from the initial false, the
    // first tap opens and the second closes. Closing only resets the two animator bools, while
    // opening also calls the shop, plays the button animation and the sound, and checks the gold.
    VaultOpen = !VaultOpen;
    pf::Animator* cam = camera_animator();
    pf::Object* door = VaultDoor.get();
    pf::Animator* door_anim = door ? door->get_component<pf::Animator>() : nullptr;
    if (!VaultOpen) {
        menu::set_bool(cam, param::VAULT, false);
        menu::set_bool(door_anim, param::OPEN, false);
        return;
    }
    // Each linked call is guarded separately, so a missing shop or gold room does not keep the
    // door from opening.
    if (auto* shop = linked<SHOPwindow>(ComputerLaptop, "ComputerLaptop")) shop->CheckBefore();
    menu::set_bool(cam, param::VAULT, true);
    menu::play(DrawsRedbutton, anim::DrawRedButton, kOwner, "DrawsRedbutton");
    menu::set_bool(door_anim, param::OPEN, true);
    menu::play_one(game(), playsound, object().position(), Soundlevel);
    if (auto* gold = linked<GoldWarehouseControl>(GoldRoomControl, "GoldRoomControl")) gold->CheckGoldBoxes();
    if (auto* box = linked<GoldBoxControl>(GoldBox1, "GoldBox1")) box->CheckFirstBox();
}
