/*
 * Spawns one template, drawn at random from the list, at the object's position on each enable,
 * unless EFFECTSon is off or the list is empty.
 */
#include "destruction/BombAddons.hpp"

#include "contract/PrefKeys.hpp"
#include "contract/SpawnTemplate.hpp"

void BombAddons::describe(pf::TypeBuilder<BombAddons>& t) {
    t.field("ExplosionADDons", pf::field(&BombAddons::ExplosionADDons))
        .field("ExpOnce", pf::field(&BombAddons::ExpOnce))
        .field("EFFECTSon", pf::field(&BombAddons::EFFECTSon));
}

void BombAddons::on_enable() {
    // Once cleared here, EFFECTSon is not set back by later enables.
    if (!prefs::effects_on(prefs()) && random().range(1, 3) == 1) EFFECTSon = false;
    if (!EFFECTSon || ExplosionADDons.empty()) return;
    ExpOnce = true;
    if (const pf::TemplateRef* pick = random().pick(ExplosionADDons))
        contract::spawn_template(game(), *pick, object().position());
    ExpOnce = false;
}
