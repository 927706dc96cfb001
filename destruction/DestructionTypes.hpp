#pragma once
// Registers the components of the destruction subsystem by name, for content data and by-name calls.
void register_destruction_types();
