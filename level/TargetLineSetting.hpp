#pragma once
// A targeting line (objects tagged "TargetLines"): drawn from "LINEspawn" near the bomber to the
// object it points at, with a marker at its end, from about 4.7 s to about 7.4 s after it appears;
// then it switches itself off. With the target-line setting off it never shows, unless InfoAlwaysOn.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

namespace pf {
class LineRenderer;
}  // namespace pf

class TargetLineSetting : public pf::Component {
public:
    static constexpr float kStartMin = 4.5f, kStartMax = 4.9f;
    static constexpr float kEndMin = 7.0f, kEndMax = 7.8f;

    pf::Handle<pf::LineRenderer> Line;
    pf::Handle<pf::Object> LinePositionStart;  // "LINEspawn"
    pf::Handle<pf::Object> LinePositionEnd;    // set by whoever creates the line
    pf::Handle<pf::Object> TargetCircle;       // the marker at the line's end
    bool Show = false;
    bool InfoAlwaysOn = false;
    std::string Targeting;

    static void describe(pf::TypeBuilder<TargetLineSetting>& t);

    void on_create() override;
    void on_start() override;
    void on_physics_step() override;

    void StartLine();
    // Switches the line off.
    void DisableLine();
};
