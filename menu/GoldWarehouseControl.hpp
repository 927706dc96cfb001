#pragma once
// The vault on "Volt": the gold bars as boxes of a hundred and one part-filled box. Every object
// below the vault that is neither a bar, a full-box mesh nor the vault is one of its boxes.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

class GoldWarehouseControl : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;

    std::vector<ObjectLink> GoldBoxs;  // collected at set-up, in hierarchy order
    ObjectLink FirstBox;               // the first box; empty: the first collected
    float GoldAmount = 0, GoldAmountTotal = 0, GoldAmountLeftOvers = 0;
    bool Over100 = false;

    static void describe(pf::TypeBuilder<GoldWarehouseControl>& t);

    void on_start() override { CheckGoldBoxes(); }
    void CheckGoldBoxes();

private:
    void collect();
    bool collected_ = false;
};
