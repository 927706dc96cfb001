#pragma once
// The trigger volume ahead of a missile or drone, switched on 12 s after launch: the first collider to
// enter it (other than the clean-up volume "PlaneDelete" and the people's "RunPoints") freezes the
// steering, so the weapon flies straight into what it meets, frees the action camera to watch the
// impact from where it is, and hides the weapon's own camera.
#include <array>
#include <string_view>

#include "contract/SceneContract.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class ImpactDetector : public pf::Component {
public:
    // Entries that do not count.
    static constexpr std::array<std::string_view, 2> kIgnoredTags{tag::PlaneDelete, tag::RunPoints};

    pf::Handle<pf::Object> ActionCam;  // the action camera
    pf::Handle<pf::Object> DroneCam;   // the weapon's own camera object
    pf::Handle<pf::Object> DroneMain;  // the weapon (carries GuidedMissileControl)
    bool once = true;                  // not yet met anything

    static void describe(pf::TypeBuilder<ImpactDetector>& t);
    void on_trigger_enter(pf::Collider& other) override;
};
