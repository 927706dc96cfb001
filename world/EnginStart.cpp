/*
 * Turns down the flares, trails and smoke of a jet's engines in one call, working on whichever
 * effects are linked.
 */
#include "world/EnginStart.hpp"

#include "platform/fields/fields.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/render/light.hpp"
#include "platform/render/renderer.hpp"

namespace {
constexpr float kFlareCut = 0.3f;
}  // namespace

void EnginStart::describe(pf::TypeBuilder<EnginStart>& t) {
    t.method("CutEngines", &EnginStart::CutEngines);
    t.field("JejEnjine", pf::field(&EnginStart::JejEnjine))
        .field("EngineFlare1", pf::field(&EnginStart::EngineFlare1))
        .field("EngineFlare2", pf::field(&EnginStart::EngineFlare2))
        .field("EngineTrailPlume1", pf::field(&EnginStart::EngineTrailPlume1))
        .field("EngineTrailPlume2", pf::field(&EnginStart::EngineTrailPlume2))
        .field("Smokeplume1", pf::field(&EnginStart::Smokeplume1))
        .field("Smokeplume2", pf::field(&EnginStart::Smokeplume2));
}

void EnginStart::CutEngines() {
    if (!JejEnjine) return;
    // Each handle is resolved at the moment of the call, so a link that is unset or gone gives
    // null and is passed over. The flares get a fixed brightness, not a share of the present one,
    // so a repeated call dims them no further.
    for (auto* f : {EngineFlare1.get(), EngineFlare2.get()})
        if (f) f->brightness = kFlareCut;
    for (auto* t : {EngineTrailPlume1.get(), EngineTrailPlume2.get()})
        if (t) t->set_enabled(false);
    for (auto* p : {Smokeplume1.get(), Smokeplume2.get()})
        if (p) p->stop();
}
