#pragma once
// The player's start point: 0.7 s after it is created it shifts sideways by a random whole amount
// and mirrors its z, so that no two flights begin at quite the same spot.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

class StartLocation : public pf::Component {
public:
    static constexpr double kMoveDelay = 0.7;
    static constexpr int kShiftMin = -65;  // x shift drawn from -65 to 64
    static constexpr int kShiftMax = 64;

    static void describe(pf::TypeBuilder<StartLocation>& t);

    void on_create() override;
    void MovePlane();
};
