#pragma once
// The drone camera's fading link: from its first frame, on game time, the eight signal bars go out one
// by one, "LOW SIGNAL" shows and then the picture's grain.
#include <array>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class DroneCam : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;

    ObjectLink Bar0, Bar1, Bar2, Bar3, Bar4, Bar5, Bar6, Bar7;  // signal bars
    ObjectLink TextLowSignal, ExtraGrain;

    // The timetable: at `time` seconds after the first frame the linked object goes on or off.
    struct Change {
        double time;
        ObjectLink DroneCam::*part;
        bool on;
    };
    static const std::array<Change, 10> kTimetable;

    static void describe(pf::TypeBuilder<DroneCam>& t);
    void on_start() override;

private:
    pf::Routine FadeSignal();
};
