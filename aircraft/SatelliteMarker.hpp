#pragma once
// The bomber's mark in the satellite view: a UI element on the satellite view's canvas kept, every
// frame, where the satellite camera sees the bomber (hidden while the bomber is out of that view).
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

namespace pf {
class Camera;
}

class SatelliteMarker : public pf::Component {
public:
    pf::Handle<pf::Object> Target;  // what is marked: the bomber
    pf::Handle<pf::Camera> View;    // the satellite camera

    static void describe(pf::TypeBuilder<SatelliteMarker>& t);

    void on_frame() override;
};
