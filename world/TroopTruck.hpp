#pragma once
// The military transport truck (named "Militarytruck(transport)"). When the sweep reaches it, it opens
// its rear door and unloads 4 soldiers one by one, 6 at full population; blasts give it a damaged look
// or, at 0 hit points, replace it by a wreck, which ends the unloading. Each damage operation returns
// whether it ran, and `stages` keeps the last one.
#include <string>
#include <vector>

#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class TroopTruck : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;

    bool ExtraGuys = false;      // 6 soldiers instead of 4; set from the population setting too
    bool NotRunningOut = false;  // the soldiers do not start running
    std::vector<pf::TemplateRef> Troops;  // soldier templates
    ObjectLink DeployPoint;      // where each soldier gets out
    ObjectLink TroopDoor;        // its animator's "OpenDoor" opens the rear door (optional)
    ObjectLink Truck;            // shows the truck's state (optional)
    std::string TrucksemiDestroy;  // the damaged mesh (optional)
    ObjectLink Dust;             // smoke once damaged (optional)
    float TruckHealth = 0.0f;    // hit points
    std::vector<pf::TemplateRef> TruckDestroy;  // wreck templates

    bool Once = true;   // unloading not yet started
    bool Once2 = true;  // no wreck yet
    bool Once3 = true;  // no small hit yet

    // Waits of the unloading, seconds: before the door a whole number from kFirstWait (lo, hi];
    // after the door, and after each soldier but the last.
    struct Wait {
        float lo, hi;
    };
    static constexpr int kFirstWaitLo = 4, kFirstWaitHi = 11;  // integer draw, hi excluded
    static constexpr Wait kAfterDoor{1.3f, 2.0f};
    static constexpr Wait kAfterSoldier[5]{{0.8f, 1.8f}, {0.8f, 2.2f}, {1.0f, 2.2f}, {0.8f, 2.2f}, {1.0f, 2.2f}};
    static constexpr int kSoldiers = 4, kExtraSoldiers = 6;
    static constexpr float kHeavyHit = 1005.0f, kSmallHit = 5.0f;

    contract::StageLog stages;

    static void describe(pf::TypeBuilder<TroopTruck>& t);
    void on_start() override;

    // The sweep reached the truck: the unloading starts, once.
    void DeployTroops();
    bool TakeSemiDestroy();
    bool TakeDamageTotal();
    bool TakeDamageSmall();

    int unloaded() const { return unloaded_; }

private:
    pf::Routine StartDeployment();
    void unload_one();
    bool damaged_look();
    int unloaded_ = 0;
};
