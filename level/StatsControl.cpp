#include "level/StatsControl.hpp"

// DECLARATION ONLY: the statistics texts come with the level-end work; until then nothing is shown.
void StatsControl::FindStats() {}
