#pragma once
// Components that scenes may carry but that do nothing the player sees: TouchObjects casts a tap ray
// every physics step and only compares what it hits with "Ground"; TextureLoader, StandbySleep and
// start do nothing.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

class TouchObjects : public pf::Component {
public:
    pf::Handle<pf::Object> CAM;
    std::uint32_t Maskedlayers = 0xFFFFFFFFu;
    bool on_ground = false;  // the last ray hit "Ground" (nothing reads it)

    static void describe(pf::TypeBuilder<TouchObjects>& t);
    void on_physics_step() override;
};

class TextureLoader : public pf::Component {};
class StandbySleep : public pf::Component {};
class start : public pf::Component {};
