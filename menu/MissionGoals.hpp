#pragma once
// A goal line of a mission file. Declared here with the goal name the office's goal taps read; the
// progress-view work adds its completion display.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class MissionGoals : public pf::Component {
public:
    std::string MissionGoalName;  // picks the profile a tap shows

    static void describe(pf::TypeBuilder<MissionGoals>& t) {
        t.field("MissionGoalName", pf::field(&MissionGoals::MissionGoalName));
    }
};
