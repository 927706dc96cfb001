#pragma once
// The office's tap handler, on the same object as MenuControlmain: every new press of the primary
// pointer that did not begin on the UI casts a ray from the menu camera; the tag of the nearest object
// hit picks one action (menu::kTaps): files, laptop, vault, drawers, doors, flag, settings, launch
// options, the launch, the privacy page, quitting. It also keeps the side menu's own flag.
#include <array>
#include <cstdint>
#include <vector>

#include "menu/MenuTables.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/types.hpp"

namespace pf {
class Animator;
struct AudioClip;
}  // namespace pf

class TouchObjects2 : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;
    static constexpr double kGoldCheckDelay = 0.05;

    ObjectLink CAM;                      // the menu camera with its animation controller
    std::uint32_t Maskedlayers = 0xFFFFFFFFu;  // layers the tap ray sees
    pf::Handle<pf::Animator> AnimSideMenu;
    bool SideMonoff = false;
    ObjectLink Filing;                   // the file last turned back
    float DoorA = 0.0f;                  // door state 0..2, one for every door
    bool DrawOpen = false;               // one for every drawer
    bool VaultOpen = false;
    std::vector<const pf::AudioClip*> playsound;  // vault clips
    float Soundlevel = 1.0f;
    ObjectLink ResulutionEffects, ComputerLaptop, PlaneSellect, BankBox, CODEBOX, VaultDoor, DrawsRedbutton,
        GoldRoomControl, GoldBox1;
    std::array<ObjectLink, menu::kGoals.size()> profiles;  // by the goal table's rows

    static void describe(pf::TypeBuilder<TouchObjects2>& t);

    void on_start() override;
    void on_frame() override;

    void CheckTheGold();
    void SideMenu();

    // A tap at a screen point: the ray, then the row of the nearest hit's tag. Returns the object hit.
    pf::Object* tap(const pf::Vec2& screen_point);
    // The action of a tapped object's tag (nothing for a tag outside the table).
    void tapped(pf::Object& hit);

private:
    pf::Animator* camera_animator() const;
    void vault();
    void goal(pf::Object& hit);
};
