#pragma once
// Registers the road and water vehicles' components by name (part of register_world_types).
void register_vehicle_types();
