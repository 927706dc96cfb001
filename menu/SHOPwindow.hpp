#pragma once
// The laptop shop on "Laptop". Declared here with the two operations the office taps call; the shop
// work fills them in.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

class SHOPwindow : public pf::Component {
public:
    void FreeCentreGunammo() {}  // +20 centre gatling rounds from a free ammunition box
    void CheckBefore() {}        // refreshes the stocks before the vault opens

    static void describe(pf::TypeBuilder<SHOPwindow>& t) {
        t.method("FreeCentreGunammo", &SHOPwindow::FreeCentreGunammo).method("CheckBefore", &SHOPwindow::CheckBefore);
    }
};
