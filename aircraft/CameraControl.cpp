#include "aircraft/CameraControl.hpp"

// DECLARATION ONLY: the animation itself comes with the cameras work; until then a promotion plays
// no camera animation.
void CameraControl::PromotionAnimation() {}
