#pragma once
// On each ammunition group of the head-up display ("ALLGUNS", "ALLBOMBS"): the stock texts below it
// that colour the group's dot, refreshed by the level state after each channel update.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

class NumberChecker;

class AmmoTracker : public pf::Component {
public:
    std::vector<pf::Handle<NumberChecker>> AmmoCountBox;

    static void describe(pf::TypeBuilder<AmmoTracker>& t);
    void on_start() override;
    // Runs CheckData of every listed checker that is enabled on an object active in the scene (the gun
    // controller keeps only the selected gun's checker enabled).
    void Track();
};
