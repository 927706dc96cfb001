/*
 * Decides at the start whether a tyre can burst, then lets its first collision settle the matter.
 * The flag once carries that decision from on_start to on_collision_enter, which spends it before
 * looking at what was hit. RunExtraOptions ignores the flag, so a spent tyre still smokes.
 */
#include "world/TyresPop.hpp"

#include <array>
#include <string_view>

#include "contract/SceneContract.hpp"
#include "destruction/LightsControl.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/core/game.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"

namespace {
constexpr std::array<std::string_view, 3> kRoundTags{tag::AAsmall, tag::AAmedium, tag::AAbig};
}  // namespace

void TyresPop::describe(pf::TypeBuilder<TyresPop>& t) {
    t.field("Coplight", pf::field(&TyresPop::Coplight))
        .field("CoplightControl", pf::field(&TyresPop::CoplightControl))
        .field("playsound", pf::field(&TyresPop::playsound))
        .field("Soundlevel", pf::field(&TyresPop::Soundlevel));
}

// The upper bound is excluded, so this draws 1 to 6, and the 3 is simply one of six equal chances.
void TyresPop::on_start() { once = random().range(1, kChance + 1) == 3; }

void TyresPop::on_collision_enter(const pf::Collision& c) {
    if (!once || !c.other) return;
    // Spent before the tag test: a bump against something other than a round uses up the chance as
    // well.
    once = false;
    const pf::Object& other = c.other->object();
    bool round = false;
    for (std::string_view t : kRoundTags) round = round || other.compare_tag(t);
    if (!round) return;
    if (Coplight) {
        pf::Object* bar = CoplightControl.get();
        if (auto* lights = bar ? bar->get_component<LightsControl>() : nullptr)
            lights->DestroyCoplight();
        else
            missing("CoplightControl's LightsControl");
        // A police car's tyre leaves here, without burst sound, level count or "TyreBlown" stage.
        return;
    }
    // An empty clip list gives no clip, and the burst is then silent but still counted.
    if (const pf::AudioClip* const* clip = random().pick(playsound))
        pf::play_clip_at_point(game(), *clip, object().position(), Soundlevel);
    if (LevelPointControl* level = level_state(*this)) level->TyresBlownOut += 1.0f;
    stages.note(true, "TyreBlown");
}

bool TyresPop::RunExtraOptions() {
    pf::Object& tyre = object();
    if (pf::Object* smoke = game().instantiate(res::TyreSmoke, tyre.position(), tyre.rotation()))
        smoke->set_parent(&tyre, true);
    // Reports true even when no smoke object could be made.
    return stages.note(true, "RunExtraOptions");
}
