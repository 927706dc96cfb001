#include "destruction/BombAddons.hpp"

#include "destruction/SpawnTemplate.hpp"
#include "level/PrefKeys.hpp"

void BombAddons::on_enable() {
    if (!prefs::effects_on(prefs()) && random().range(1, 3) == 1) EFFECTSon = false;
    if (!EFFECTSon || ExplosionADDons.empty()) return;
    ExpOnce = true;
    if (const std::string* pick = random().pick(ExplosionADDons))
        destruction::spawn_template(game(), *pick, object().position());
    ExpOnce = false;
}
