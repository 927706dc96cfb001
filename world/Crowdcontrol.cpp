#include "world/Crowdcontrol.hpp"

#include <array>

#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "contract/SpawnTemplate.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/core/game.hpp"
#include "platform/core/random.hpp"
#include "platform/fields/fields.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/renderer.hpp"
#include "platform/store/prefs.hpp"

namespace {

// The eight looks: which mesh (by its number), whether the people wear the second material, and whether
// the group reads as military.
struct Look {
    bool second_material;
    bool military;
};
constexpr std::array<Look, 8> kLooks{{
    {false, false}, {false, false}, {false, false}, {true, false},
    {true, false},  {true, true},   {true, false},  {true, true},
}};

}  // namespace

void Crowdcontrol::describe(pf::TypeBuilder<Crowdcontrol>& t) {
    t.field("DeathSound", pf::field(&Crowdcontrol::DeathSound))
        .field("Soundlevel", pf::field(&Crowdcontrol::Soundlevel))
        .field("CrowdMeshes", pf::field(&Crowdcontrol::CrowdMeshes))
        .field("PeopleTexture2", pf::field(&Crowdcontrol::PeopleTexture2))
        .field("Once", pf::field(&Crowdcontrol::Once));
}

void Crowdcontrol::on_create() {
    // Thinning: every draw is made even after an earlier one has removed the crowd, so the draws that
    // follow do not depend on it. About 69 % stay, about 46 % with the reduced population.
    bool gone = false;
    if (random().range(1, 4) == 2 && random().range(1, 3) == 2) gone = true;
    if (random().range(1, 7) == 2) gone = true;
    MAXSpawnNo = float(random().range(1, 4));
    if (::prefs::read(prefs(), keys::MAXUNITS) == flag::MAXUNITSOFF && MAXSpawnNo == 2.0f) gone = true;
    MR = object().get_component<pf::MeshRenderer>();
    if (gone) object().set_active(false);
}

void Crowdcontrol::on_start() {
    ps = float(random().range(1, 9));
    const Look& look = kLooks[std::size_t(ps) - 1];
    (look.military ? Mill : Civl) = true;
    pf::MeshRenderer* r = MR.get();
    if (!r) return;
    if (std::size_t(ps) <= CrowdMeshes.size() && !CrowdMeshes[std::size_t(ps) - 1].empty())
        r->set_mesh(CrowdMeshes[std::size_t(ps) - 1]);
    if (look.second_material && !PeopleTexture2.empty()) {
        if (pf::MaterialRef m = game().system<pf::Assets>().material(PeopleTexture2)) r->set_material(m);
    }
}

void Crowdcontrol::play_cry() {
    if (DeathSound.empty()) return;  // no clip, no draw
    if (const pf::AudioClip* const* clip = random().pick(DeathSound))
        pf::play_clip_at_point(game(), *clip, object().position(), Soundlevel);
}

bool Crowdcontrol::AAkill() {
    if (!Once) return stages.note(false, "AAkill");
    contract::spawn_template(game(), res::CrowdPop, object().position(), object().rotation());
    play_cry();  // gunfire is always heard
    Once = false;
    game().destroy(&object());
    return stages.note(true, "AAkill");
}

bool Crowdcontrol::DeathKill() {
    if (!Once) return stages.note(false, "DeathKill");
    if (PlaySound) play_cry();
    if (random().range(1, 5) == 1)
        contract::spawn_template(game(), res::CatchFire, object().position(), object().rotation());
    Once = false;
    game().destroy(&object());
    return stages.note(true, "DeathKill");
}
