/*
 * Applies its settings to the level state once, in on_start. The amount is settled first, with an
 * optional random draw. A set casualty flag then sends it to that counter and ends the work, and
 * otherwise the economy, turret and promotion figures are updated together, followed by
 * UpdateStats.
 */
#include "level/QuickScoreAdd.hpp"

#include <array>
#include <cmath>

#include "contract/SceneContract.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/core/game.hpp"
#include "platform/core/saturate.hpp"
#include "platform/fields/fields.hpp"

namespace {

// The casualty kinds, in precedence order: the first set one takes the amount and nothing else happens.
struct CasualtyKind {
    bool QuickScoreAdd::*flag;
    float LevelPointControl::*counter;
};
constexpr std::array<CasualtyKind, 3> kCasualtyKinds{{
    {&QuickScoreAdd::CasultiesAdd, &LevelPointControl::Casulties},
    {&QuickScoreAdd::CivilianCasuties, &LevelPointControl::CasultiescounterCIV},
    {&QuickScoreAdd::MilataryCasuties, &LevelPointControl::CasultiescounterMIL},
}};
}  // namespace

void QuickScoreAdd::describe(pf::TypeBuilder<QuickScoreAdd>& t) {
    t.field("Ammount", pf::field(&QuickScoreAdd::Ammount))
        .field("RandomAmount", pf::field(&QuickScoreAdd::RandomAmount))
        .field("SpecialAmmount", pf::field(&QuickScoreAdd::SpecialAmmount))
        .field("CasultiesAdd", pf::field(&QuickScoreAdd::CasultiesAdd))
        .field("CivilianCasuties", pf::field(&QuickScoreAdd::CivilianCasuties))
        .field("MilataryCasuties", pf::field(&QuickScoreAdd::MilataryCasuties))
        .field("EconamyAdd", pf::field(&QuickScoreAdd::EconamyAdd))
        .field("Turret", pf::field(&QuickScoreAdd::Turret));
}

void QuickScoreAdd::on_start() {
    Ammountorg = Ammount;
    // The set Ammount is the upper bound of the draw, and truncation keeps the result whole: a
    // draw of 3.7 becomes 3.
    if (RandomAmount) Ammount = std::trunc(random().range(1.0f, Ammount));

    LevelPointControl* level = level_state(*this);
    if (!level) return;
    for (const CasualtyKind& k : kCasualtyKinds) {
        if (this->*k.flag) {
            level->*k.counter += Ammount;
            return;
        }
    }
    if (EconamyAdd) level->EconomyCost += Ammount;
    // Counts one turret whatever Ammount is, and may apply together with EconamyAdd.
    if (Turret) level->TurretDestroyed += 1;
    // Added even when neither flag above is set; the sum saturates at the integer limit instead of
    // overflowing.
    level->SPECIALcount = pf::saturating_add(level->SPECIALcount, SpecialAmmount);
    level->UpdateStats();
}
