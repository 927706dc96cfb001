#pragma once
// Hides its object ClearDeleteTime seconds after HideUnit (bound to an animation event or control).
#include "platform/core/component.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"

class ClearDelete : public pf::Component {
public:
    float ClearDeleteTime = 0.0f;

    static void describe(pf::TypeBuilder<ClearDelete>& t);
    void HideUnit() { start_routine(HideLater()); }

private:
    pf::Routine HideLater();
};
