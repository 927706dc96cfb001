#pragma once
// Content-data fields of the physics components, so layout files can give objects colliders and
// bodies:
//   "BoxCollider":     { "size": [x, y, z], "center": [x, y, z], "trigger": true, "material": "Metal" }
//   "SphereCollider":  { "radius": r, "center", "trigger", "material" }
//   "CapsuleCollider": { "radius": r, "height": h, "direction": "X" | "Y" | "Z", "center", "trigger", "material" }
//   "RigidBody":       { "mass": m, "drag": d, "angular_drag": d, "use_gravity": false, "kinematic": true,
//                        "continuous": true }
// Sizes must be finite and not negative, masses finite and above 0.
namespace pf {

// Adds the fields to the physics component types (registering them when needed). Safe to call more
// than once.
void register_physics_fields();

}  // namespace pf
