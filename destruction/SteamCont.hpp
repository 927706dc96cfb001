#pragma once
// The steam vents of a turret: they leak when the turret is destroyed. Declared with only the call the
// turret makes, counted so a test can read it; the vents' effects come with the component's own work.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

class SteamCont : public pf::Component {
public:
    int leaks = 0;  // LeakSteam calls so far
    void LeakSteam() { ++leaks; }
    static void describe(pf::TypeBuilder<SteamCont>& t) { t.method("LeakSteam", &SteamCont::LeakSteam); }
};
