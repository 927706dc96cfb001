#pragma once
// Registers the menu's component types by name, for content data and by-name calls.
void register_menu_types();
