// Content-data fields of particle systems.
#include "platform/particles/particle_fields.hpp"

#include "platform/render/render_fields.hpp"

namespace pf {

// The ranges start_lifetime, start_speed and start_size are read through the FieldCodec<MinMax> of
// particle_fields.hpp, so data may give one number or [lo, hi].
void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
    // At 0 or less, a playing system stops after its first simulated step, even when looping.
    t.field("duration", field(&ParticleSystem::duration));
    t.field("looping", field(&ParticleSystem::looping));
    t.field("play_on_awake", field(&ParticleSystem::play_on_awake));
    t.field("start_lifetime", field(&ParticleSystem::start_lifetime));
    t.field("start_speed", field(&ParticleSystem::start_speed));
    t.field("start_size", field(&ParticleSystem::start_size));
    t.field("start_color", field(&ParticleSystem::start_color));
    t.field("gravity_modifier", field(&ParticleSystem::gravity_modifier));
    t.field("max_particles", field(&ParticleSystem::max_particles));
    // Particles per second; fractions carry over, so 10 with steps of 0.25 s spawns 2, then 3.
    t.field("emission_rate", field(&ParticleSystem::emission_rate));
    t.field("shape_angle", field(&ParticleSystem::shape_angle));
    t.field("shape_radius", field(&ParticleSystem::shape_radius));
    t.field("texture", field(&ParticleSystem::texture));
    t.field("collision_enabled", field(&ParticleSystem::collision_enabled));
    t.field("collision_layers", field(&ParticleSystem::collision_layers));
    t.field("collision_bounce", field(&ParticleSystem::collision_bounce));
    // Clamped to 0..1, a share of the whole lifetime, not of what remains: 0.25 of 4 s ages a
    // particle 1 s per hit.
    t.field("collision_lifetime_loss", field(&ParticleSystem::collision_lifetime_loss));
}

}  // namespace pf
