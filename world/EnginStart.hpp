#pragma once
// The tail's jet engine effects of a non-hostile aircraft, which die down at a ground break-up.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

namespace pf {
class LensFlare;
class ParticleSystem;
class TrailRenderer;
}  // namespace pf

class EnginStart : public pf::Component {
public:
    bool JejEnjine = false;  // jet engines; nothing happens otherwise
    pf::Handle<pf::LensFlare> EngineFlare1, EngineFlare2;
    pf::Handle<pf::TrailRenderer> EngineTrailPlume1, EngineTrailPlume2;
    pf::Handle<pf::ParticleSystem> Smokeplume1, Smokeplume2;

    // Flares dimmed to 0.3, trails off, plumes stopped (each only where set).
    void CutEngines();

    static void describe(pf::TypeBuilder<EnginStart>& t);
};
