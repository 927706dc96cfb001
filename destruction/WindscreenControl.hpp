#pragma once
// A vehicle windscreen, tagged "CarWindow": a gun round entering its trigger breaks it (the mesh
// becomes BrokenScreen). Blasts test for it before throwing glass shrapnel.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

namespace pf {
class MeshRenderer;
}

class WindscreenControl : public pf::Component {
public:
    std::string BrokenScreen;  // mesh name of the broken screen
    pf::Handle<pf::MeshRenderer> mf;  // its mesh, cached before the first frame

    static void describe(pf::TypeBuilder<WindscreenControl>& t);
    void on_start() override;
    void on_trigger_enter(pf::Collider& other) override;
};
