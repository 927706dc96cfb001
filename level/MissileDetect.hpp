#pragma once
// The missile-warning sign on "GLASS": enemy missiles switch it on at launch and off when they end.
// Declared with only the two calls the missiles make, counted so a test can read them; showing and
// hiding the sign comes with the head-up display's own work.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

class MissileDetect : public pf::Component {
public:
    int alerts_on = 0, alerts_off = 0;  // AlertON and AlertOFF calls so far
    bool alarm = false;                 // the last call switched it on

    void AlertON() {
        ++alerts_on;
        alarm = true;
    }
    void AlertOFF() {
        ++alerts_off;
        alarm = false;
    }
    static void describe(pf::TypeBuilder<MissileDetect>& t) {
        t.method("AlertON", &MissileDetect::AlertON).method("AlertOFF", &MissileDetect::AlertOFF);
    }
};
