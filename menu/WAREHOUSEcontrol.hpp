#pragma once
// The warehouse display on "HanggerTable". Declared here with the redraw the shop calls after every
// change of stock; the warehouse work fills it in.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

class WAREHOUSEcontrol : public pf::Component {
public:
    void CheckAmmoLevels() {}

    static void describe(pf::TypeBuilder<WAREHOUSEcontrol>& t) {
        t.method("CheckAmmoLevels", &WAREHOUSEcontrol::CheckAmmoLevels);
    }
};
