#pragma once
// The player's start point: 0.7 s after it is created it shifts sideways by a random whole amount
// and mirrors its z (both in its parent's frame), so that no two flights begin at quite the same spot.
// The bomber ("BOMBERPLANE", found when created) is moved by the same change, so the offset acts on
// the flight; a start point on the start line (z 0) keeps the bomber's progress along the map.
#include <optional>

#include "platform/core/component.hpp"
#include "platform/core/game.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

class StartLocation : public pf::Component {
public:
    static constexpr double kMoveDelay = 0.7;
    static constexpr int kShiftMin = -65;  // x shift drawn from -65 to 64
    static constexpr int kShiftMax = 64;

    pf::Handle<pf::Object> Bomber;  // "BOMBERPLANE"; none: only the point moves

    // A replay of a scripted flight fixes the shift (the executable's --start-shift, tests): the draw
    // is still made and then replaced, so every later draw is the one an unfixed flight would make.
    struct FixedShift : pf::System {
        explicit FixedShift(pf::Game&) {}
        std::optional<int> shift;  // none: the drawn shift; else kShiftMin..kShiftMax
    };

    static void describe(pf::TypeBuilder<StartLocation>& t);

    void on_create() override;
    void MovePlane();
};
