#pragma once
// The level's cameras on "Bombdrop". DECLARATION ONLY for now: this file carries just the operation
// that the level state calls. Views, zoom, target lines, the statistics screen and the award and
// promotion animations come with the cameras work, which fills in this class.
#include "platform/core/component.hpp"

class CameraControl : public pf::Component {
public:
    // Plays the promotion animation (called by LevelPointControl on a promotion).
    void PromotionAnimation();
};
