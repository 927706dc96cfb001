/*
 * Schedules AS at creation; the effects preference is read when the delay ends, not when the
 * object is created.
 */
#include "destruction/ScorchADD.hpp"

#include "contract/PrefKeys.hpp"
#include "contract/SpawnTemplate.hpp"

void ScorchADD::describe(pf::TypeBuilder<ScorchADD>& t) {
    t.field("ExplosionScorch", pf::field(&ScorchADD::ExplosionScorch))
        .field("ExpOnce", pf::field(&ScorchADD::ExpOnce))
        .field("SpawnScorch", pf::field(&ScorchADD::SpawnScorch));
    t.method("AS", &ScorchADD::AS);
}

void ScorchADD::on_create() { invoke(&ScorchADD::AS, 0.3); }

void ScorchADD::AS() {
    if (!prefs::effects_on(prefs())) {
        // No method of the class sets this again, so later AS calls place no mark even with
        // effects back on.
        SpawnScorch = false;
        return;
    }
    if (!SpawnScorch || ExplosionScorch.empty()) return;
    ExpOnce = true;
    if (const pf::TemplateRef* pick = random().pick(ExplosionScorch))
        contract::spawn_template(game(), *pick, object().position());
    ExpOnce = false;
}
