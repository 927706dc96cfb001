#include "level/TargetLineSetting.hpp"

// DECLARATION ONLY: the lines come with the sweep work; until then there is no line to hide.
void TargetLineSetting::DisableLine() {}
