#pragma once
// Registers the bomber's flight, fuel and health, camera and weapon components by name, for content data
// and by-name calls. Safe to call more than once.
void register_aircraft_types();
