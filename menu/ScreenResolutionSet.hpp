#pragma once
// The settings panel on "ResulutionEffects": voice announcements, music, extra effects, resolution and
// population. Declared here with the toggles the office taps call; the settings work fills them in.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

class ScreenResolutionSet : public pf::Component {
public:
    void HIRED() {}          // voice announcements on / off
    void MUSIC() {}          // music on / off
    void EffectsOnOff() {}   // extra effects on / off
    void ChangeRes() {}      // low / high resolution
    void MAXunitsOnOff() {}  // full / reduced population

    static void describe(pf::TypeBuilder<ScreenResolutionSet>& t) {
        t.method("HIRED", &ScreenResolutionSet::HIRED)
            .method("MUSIC", &ScreenResolutionSet::MUSIC)
            .method("EffectsOnOff", &ScreenResolutionSet::EffectsOnOff)
            .method("ChangeRes", &ScreenResolutionSet::ChangeRes)
            .method("MAXunitsOnOff", &ScreenResolutionSet::MAXunitsOnOff);
    }
};
