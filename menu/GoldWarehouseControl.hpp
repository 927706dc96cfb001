#pragma once
// The gold piles of the vault on "GoldRoomControl". Declared here with the refresh the office calls;
// the warehouse work fills it in.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

class GoldWarehouseControl : public pf::Component {
public:
    void CheckGoldBoxes() {}

    static void describe(pf::TypeBuilder<GoldWarehouseControl>& t) {
        t.method("CheckGoldBoxes", &GoldWarehouseControl::CheckGoldBoxes);
    }
};
