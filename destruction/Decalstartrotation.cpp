/*
 * Replaces only the y angle, keeping x and z as they were.
 */
#include "destruction/Decalstartrotation.hpp"

#include "platform/core/game.hpp"

void Decalstartrotation::ChangeRot() {
    pf::Vec3 e = object().euler();
    e.y = static_cast<float>(random().range(-360, 360));
    object().set_euler(e);
}
