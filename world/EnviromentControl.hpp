#pragma once
// The level's sky: one fighter group, drawn when the level starts, stays on for the whole level; in
// some runs a fighter fly-by is switched on for five passes of 12 s with long random waits between.
#include <array>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

class EnviromentControl : public pf::Component {
public:
    using Link = pf::Handle<pf::Object>;
    Link FighterMig1, FighterMig2, F15, F16;  // fighter groups, inactive in the scene
    Link FigherJets;                          // the fly-by, inactive in the scene

    // Which groups a draw of 1..53 switches on (both ends included).
    struct Group {
        int lo, hi;
        bool mig1, mig2, f15, f16;
    };
    static constexpr std::array<Group, 5> kGroups{{
        {1, 20, true, false, false, false},
        {21, 40, false, true, false, false},
        {41, 48, true, true, false, false},
        {49, 52, false, false, true, false},
        {53, 53, false, false, false, true},
    }};
    static constexpr int kGroupDrawHi = 53;
    // The fly-by runs when a draw of 1..24 lands in 4..12.
    static constexpr int kFlyByDrawHi = 24, kFlyByLo = 4, kFlyByHi = 12;
    // The fly-by: the first wait, then the waits between its five passes (whole seconds from 1 or 5).
    static constexpr int kFirstWaitLo = 5, kFirstWaitHi = 299;
    static constexpr std::array<int, 4> kWaitsBetween{239, 199, 199, 299};
    static constexpr double kPassSeconds = 12.0;

    int group_draw = 0, flyby_draw = 0;  // the draws of this level
    int passes = 0;                      // fly-by passes begun

    void on_start() override;
    pf::Routine RandomTimerStuff();

    static void describe(pf::TypeBuilder<EnviromentControl>& t);
};
