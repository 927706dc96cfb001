#include "destruction/ScorchADD.hpp"

#include "destruction/SpawnTemplate.hpp"
#include "level/PrefKeys.hpp"

void ScorchADD::on_create() { invoke(&ScorchADD::AS, 0.3); }

void ScorchADD::AS() {
    if (!prefs::effects_on(prefs())) {
        SpawnScorch = false;
        return;
    }
    if (!SpawnScorch || ExplosionScorch.empty()) return;
    ExpOnce = true;
    if (const std::string* pick = random().pick(ExplosionScorch))
        destruction::spawn_template(game(), *pick, object().position());
    ExpOnce = false;
}
