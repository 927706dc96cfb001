#pragma once
// A looping sound that an object keeps playing (the bomber's engine drone on "Bombdrop", a vehicle's
// engine). Declared with its type, which the largest nuclear weapon's ending finds to disable it, and
// the switch a vehicle whose engine dies turns off; its sound comes with the component's own work.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class PlayConstantSound : public pf::Component {
public:
    bool PlaySoundOn = true;  // the sound plays while set
    static void describe(pf::TypeBuilder<PlayConstantSound>& t) {
        t.field("PlaySoundOn", pf::field(&PlayConstantSound::PlaySoundOn));
    }
};
