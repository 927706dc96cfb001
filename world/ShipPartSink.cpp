/*
 * Draws two tilt rates at start and applies them through sink_step in every physics step.
 */
#include "world/ShipPartSink.hpp"

#include "platform/core/game.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/fields/fields.hpp"
#include "world/Sinking.hpp"

void ShipPartSink::describe(pf::TypeBuilder<ShipPartSink>& t) {
    t.field("SinkSpeed", pf::field(&ShipPartSink::SinkSpeed));
}

void ShipPartSink::on_start() {
    // With SinkSpeed 4, x gets -4 to 4 and z -2 to 2; the sign sets the direction.
    RandomSink = random().range(-SinkSpeed, SinkSpeed);
    RandomSink2 = random().range(-SinkSpeed / 2.0f, SinkSpeed / 2.0f);
}

void ShipPartSink::on_physics_step() { world::sink_step(object(), RandomSink, RandomSink2, float(time().delta)); }
