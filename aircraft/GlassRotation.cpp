/*
 * Draws a random turn and a crack type once in on_start, then looks the type up in a small table
 * to choose the sprite and the scale.
 */
#include "aircraft/GlassRotation.hpp"

#include <array>

#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"
#include "platform/ui/image.hpp"

namespace {

// Crack type drawn from 1 to 8: the picture it takes and whether it is stretched into a long crack.
struct CrackType {
    // Both ends are inclusive, and the ranges must cover 1 to 8 without overlap so that a drawn
    // type matches exactly one row.
    int low, high;
    std::string GlassRotation::*sprite;
    bool stretched;
};
// Five of the eight values give the first picture, two the second and one the third; a 6, for
// example, takes DamSprite2 and is stretched.
const std::array<CrackType, 3> kCrackTypes{{
    {1, 5, &GlassRotation::DamSprite1, false},
    {6, 7, &GlassRotation::DamSprite2, true},
    {8, 8, &GlassRotation::DamSprite3, true},
}};
constexpr pf::Vec3 kStretchedScale{1.5f, 0.45f, 1.0f};

}  // namespace

void GlassRotation::describe(pf::TypeBuilder<GlassRotation>& t) {
    t.field("DamSprite1", pf::field(&GlassRotation::DamSprite1))
        .field("DamSprite2", pf::field(&GlassRotation::DamSprite2))
        .field("DamSprite3", pf::field(&GlassRotation::DamSprite3));
}

void GlassRotation::on_start() {
    // Whole degrees from 0 to 359, as the upper bound is not drawn.
    object().rotate(pf::Vec3(0.0f, 0.0f, 1.0f), static_cast<float>(random().range(0, 360)));
    const int type = random().range(1, 9);
    TypeCrack = static_cast<float>(type);
    for (const CrackType& c : kCrackTypes) {
        if (type < c.low || type > c.high) continue;
        if (auto* image = object().get_component<pf::Image>()) image->sprite = this->*c.sprite;
        else missing("Image on the crack object");
        if (c.stretched) object().set_local_scale(kStretchedScale);
    }
    object().set_active(false);
}
