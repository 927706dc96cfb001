/*
 * Finds the bomber once at start and calls one CameraShake method for each flag set on this
 * component, walking a table that pairs flags with methods.
 */
#include "aircraft/BombShakeOptions.hpp"

#include <array>

#include "aircraft/CameraShake.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"

namespace {

using BSO = BombShakeOptions;

// Flag and shake, in the order they are asked for.
struct Option {
    bool BSO::*flag;
    void (CameraShake::*shake)();
};
// A further shake needs a flag, a row here and a field in describe().
constexpr std::array<Option, 4> kOptions{{
    {&BSO::GunShakeSmall, &CameraShake::GunShake},
    {&BSO::ShakeSmall, &CameraShake::SmallShake},
    {&BSO::ShakeMedium, &CameraShake::MediumShake},
    {&BSO::ShakeBig, &CameraShake::BigShake},
}};

}  // namespace

void BombShakeOptions::describe(pf::TypeBuilder<BombShakeOptions>& t) {
    t.field("GunShakeSmall", pf::field(&BSO::GunShakeSmall))
        .field("ShakeSmall", pf::field(&BSO::ShakeSmall))
        .field("ShakeMedium", pf::field(&BSO::ShakeMedium))
        .field("ShakeBig", pf::field(&BSO::ShakeBig));
}

void BombShakeOptions::on_start() {
    // An inactive bomber (the statistics view) is not found: no shake.
    MainBomber = find(obj::BOMBERPLANE);
    pf::Object* bomber = MainBomber.get();
    if (!bomber) return;
    auto* shaker = bomber->get_component<CameraShake>();
    if (!shaker) return;
    // The flags are independent: with ShakeSmall and ShakeBig both set, SmallShake is called first
    // and BigShake after it.
    for (const Option& o : kOptions)
        if (this->*o.flag) (shaker->*o.shake)();
}
