#pragma once
// A glass pane that gun rounds shatter: a round entering its trigger shows GlassBust.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

class GlassShatter : public pf::Component {
public:
    pf::Handle<pf::Object> GlassBust;  // the shattered glass

    static void describe(pf::TypeBuilder<GlassShatter>& t);
    void on_trigger_enter(pf::Collider& other) override;
};
