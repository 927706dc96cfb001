#pragma once
// Whether a collider belongs to one of the player's gun rounds ("AAsmall", "AAmedium", "AAbig").
namespace pf {
class Collider;
}

namespace destruction {

bool is_gun_round(const pf::Collider& other);

}  // namespace destruction
