#include "level/QuickScoreAdd.hpp"

#include <array>
#include <cmath>

#include "contract/SceneContract.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/core/saturate.hpp"
#include "platform/scene/fields.hpp"

namespace {
using L = LevelPointControl;
using Q = QuickScoreAdd;

// The casualty kinds, in precedence order: the first set one takes the amount and nothing else happens.
struct CasualtyKind {
    bool Q::*flag;
    float L::*counter;
};
constexpr std::array<CasualtyKind, 3> kCasualtyKinds{{
    {&Q::CasultiesAdd, &L::Casulties},
    {&Q::CivilianCasuties, &L::CasultiescounterCIV},
    {&Q::MilataryCasuties, &L::CasultiescounterMIL},
}};
}  // namespace

void QuickScoreAdd::describe(pf::TypeBuilder<QuickScoreAdd>& t) {
    t.field("Ammount", pf::field(&Q::Ammount))
        .field("RandomAmount", pf::field(&Q::RandomAmount))
        .field("SpecialAmmount", pf::field(&Q::SpecialAmmount))
        .field("CasultiesAdd", pf::field(&Q::CasultiesAdd))
        .field("CivilianCasuties", pf::field(&Q::CivilianCasuties))
        .field("MilataryCasuties", pf::field(&Q::MilataryCasuties))
        .field("EconamyAdd", pf::field(&Q::EconamyAdd))
        .field("Turret", pf::field(&Q::Turret));
}

void QuickScoreAdd::on_start() {
    Ammountorg = Ammount;
    if (RandomAmount) Ammount = std::trunc(random().range(1.0f, Ammount));

    pf::Object* control = find(obj::LevelControl);
    L* level = control ? control->get_component<L>() : nullptr;
    if (!level) {
        pf::log_once("QuickScoreAdd: LevelPointControl",
                     "QuickScoreAdd: no LevelPointControl on \"LevelControl\"; nothing added");
        return;
    }
    for (const CasualtyKind& k : kCasualtyKinds) {
        if (this->*k.flag) {
            level->*k.counter += Ammount;
            return;
        }
    }
    if (EconamyAdd) level->EconomyCost += Ammount;
    if (Turret) level->TurretDestroyed += 1;
    level->SPECIALcount = pf::saturating_add(level->SPECIALcount, SpecialAmmount);
    level->UpdateStats();
}
