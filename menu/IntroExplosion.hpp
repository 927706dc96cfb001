#pragma once
// The opening cut-scene: slows the game to 0.6 and, 1 s and then 5 s of game time later, loads the
// menu. The menu sets the time scale back to 1 before its first frame.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"

class IntroExplosion : public pf::Component {
public:
    static constexpr double kTimeScale = 0.6;
    static constexpr double kCameraDelay = 1.0;  // to nukeCAM
    static constexpr double kMenuDelay = 5.0;    // nukeCAM to the menu load

    pf::Handle<pf::Object> CameraAnimation;  // the cut-scene's camera; nothing reads it

    void on_create() override;
    void nukeCAM();
    static void describe(pf::TypeBuilder<IntroExplosion>& t);

private:
    pf::Routine Backtomenu();
};

// An empty component of the menu scene: its set-up before the first frame does nothing.
class MENUcontrolZorb : public pf::Component {
public:
    void on_start() override {}
};
