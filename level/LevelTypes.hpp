#pragma once
// Registers the level-state components by name, so content data and by-name calls can find them.
void register_level_types();
