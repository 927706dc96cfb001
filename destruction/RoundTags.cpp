/*
 * Recognises a gun round by the tag of the collider's object; a tag outside the three gives false.
 */
#include "destruction/RoundTags.hpp"

#include "contract/SceneContract.hpp"
#include "platform/physics/collider.hpp"

namespace destruction {

bool is_gun_round(const pf::Collider& other) {
    const pf::Object& o = other.object();
    return o.compare_tag(tag::AAmedium) || o.compare_tag(tag::AAsmall) || o.compare_tag(tag::AAbig);
}

}  // namespace destruction
