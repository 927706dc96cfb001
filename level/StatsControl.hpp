#pragma once
// The statistics screen on the statistics canvas. DECLARATION ONLY for now: this file carries just the
// operation that the cameras' statistics view calls. The final counters, texts, stars and the two
// buttons come with the level-end work, which fills in this class.
#include "platform/core/component.hpp"

class StatsControl : public pf::Component {
public:
    // Gathers and shows the level's final statistics.
    void FindStats();
};
