#pragma once
// Lights, lens flares and wind zones: plain settings the viewer reads (on/off is the component's
// enabled flag).
#include <string>

#include "platform/core/game.hpp"
#include "platform/render/color.hpp"

namespace pf {

class Light : public Component {
public:
    static void describe(TypeBuilder<Light>& t);  // content-data fields (render_fields.cpp)
    enum class Type { Directional, Point, Spot };
    Type type = Type::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;       // point and spot lights
    float spot_angle = 30.0f;  // degrees, spot lights
    bool shadows = false;
};

// A glare drawn over the view at the object's position.
class LensFlare : public Component {
public:
    static void describe(TypeBuilder<LensFlare>& t);  // content-data fields (render_fields.cpp)
    float brightness = 1.0f;
    Color color = Color::white();
    std::string flare;  // flare picture name for the viewer
};

// Wind for trees, cloth and particles drawn by the viewer.
class WindZone : public Component {
public:
    static void describe(TypeBuilder<WindZone>& t);  // content-data fields (render_fields.cpp)
    enum class Mode { Directional, Spherical };
    Mode mode = Mode::Directional;  // directional: blows along the object's forward
    float strength = 1.0f;
    float radius = 20.0f;  // spherical zones
    float turbulence = 1.0f;
};

}  // namespace pf
