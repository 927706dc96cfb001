#pragma once
// One gold box of the vault: a full-box mesh and up to a hundred bars. Every object below the box
// (the box included) that is neither a box nor the full-box mesh is one of its bars.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

class GoldBoxControl : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;

    std::vector<ObjectLink> Goldbars;  // collected at set-up, in hierarchy order
    ObjectLink GoldTotalMesh;          // the full-box mesh; empty: the child "GoldBunchMESH"
    float LeftOverGold = 0;            // bars to show
    float MaxNumberInBox = 1;          // the running bar count of CheckGold

    static void describe(pf::TypeBuilder<GoldBoxControl>& t);

    void on_start() override { collect(); }
    void CheckGold();
    void CheckFirstBox();
    void DisableAll();
    // The box full: its mesh on, every bar hidden.
    void show_full();

private:
    // Once, before the box is first drawn (the vault may draw it before the box's own set-up).
    void collect();
    bool collected_ = false;
};
