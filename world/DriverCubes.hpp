#pragma once
// A hidden route marker (tag "DriveCube"). A vehicle reaching it retags it "DriveFocus", so it drops
// out of every vehicle's search and they head for the next one; ChangeBackTime later it is a
// "DriveCube" again. A marker holds one pending return, timed from the first ChangeTag.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

class DriverCubes : public pf::Component {
public:
    float ChangeBackTime = 0.0f;  // seconds out of the route; 0 in the editor means 33
    static constexpr float kDefaultBack = 33.0f;

    static void describe(pf::TypeBuilder<DriverCubes>& t);
    void on_start() override;
    void ChangeTag();
    void ChangeBack();
};
