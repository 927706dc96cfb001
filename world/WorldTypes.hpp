#pragma once
// Registers the world population's components by name, so content data and by-name calls find them.
void register_world_types();
