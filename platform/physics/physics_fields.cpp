/*
 * Connects content data to the physics components: each named field gets a setter that decodes the
 * value, checks it and only then calls the component's own setter. A setter that refuses a value
 * returns false with the reason in err, and the component keeps what it had. Types are registered
 * first, then their fields are added a single time per process, however often registration is
 * asked for.
 */
#include "platform/physics/physics_fields.hpp"

#include <cmath>
#include <string>

#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/fields/fields.hpp"

namespace pf {

namespace {

// Field setters run on components without an object while content is checked, so values are checked
// here, before the component's own setter (which logs with its object's name) sees them.
bool read_size(const FieldValue& v, float& out, std::string& err) {
    if (!FieldCodec<float>::read(v, out, err)) return false;
    // The value is already in out when the sign is tested, so a caller must drop it on false: -2
    // is stored, then refused. Zero passes, which lets drag be switched off.
    if (out < 0.0f) {
        err = "must not be negative";
        return false;
    }
    return true;
}

bool read_size3(const FieldValue& v, Vec3& out, std::string& err) {
    if (!FieldCodec<Vec3>::read(v, out, err)) return false;
    // One negative component refuses the whole vector: [1, 0, 3] passes, [1, -2, 3] does not.
    if (out.x < 0.0f || out.y < 0.0f || out.z < 0.0f) {
        err = "must not be negative";
        return false;
    }
    return true;
}

// A template because each setter takes the concrete collider type its builder was made for; box,
// sphere and capsule each get their own copy of these three fields.
template <class C>
void collider_fields(TypeBuilder<C>& t) {
    t.field("trigger", [](C& c, const FieldValue& v, std::string& err) {
        bool on = false;
        if (!FieldCodec<bool>::read(v, on, err)) return false;
        c.set_trigger(on);
        return true;
    });
    t.field("material", [](C& c, const FieldValue& v, std::string& err) {
        std::string name;
        if (!FieldCodec<std::string>::read(v, name, err)) return false;
        // The name is not compared with the defined materials, so an unknown one is no field
        // error; Physics::material answers such a name with its first entry.
        c.set_material(name);
        return true;
    });
    // No sign check here, unlike the sizes: a centre is an offset and may be negative.
    t.field("center", [](C& c, const FieldValue& v, std::string& err) {
        Vec3 p{0.0f};
        if (!FieldCodec<Vec3>::read(v, p, err)) return false;
        c.set_center(p);
        return true;
    });
}

void add_fields() {
    {
        TypeBuilder<BoxCollider> t(type_info_of<BoxCollider>());
        collider_fields(t);
        t.field("size", [](BoxCollider& c, const FieldValue& v, std::string& err) {
            // This starting value is no default for bad data: a failed read returns before
            // set_size. The same holds for the starting values in the other setters.
            Vec3 s{1.0f};
            if (!read_size3(v, s, err)) return false;
            c.set_size(s);
            return true;
        });
    }
    {
        TypeBuilder<SphereCollider> t(type_info_of<SphereCollider>());
        collider_fields(t);
        t.field("radius", [](SphereCollider& c, const FieldValue& v, std::string& err) {
            float r = 0.5f;
            if (!read_size(v, r, err)) return false;
            c.set_radius(r);
            return true;
        });
    }
    {
        using Axis = CapsuleCollider::Axis;
        TypeBuilder<CapsuleCollider> t(type_info_of<CapsuleCollider>());
        collider_fields(t);
        t.field("radius", [](CapsuleCollider& c, const FieldValue& v, std::string& err) {
            float r = 0.5f;
            if (!read_size(v, r, err)) return false;
            c.set_radius(r);
            return true;
        });
        t.field("height", [](CapsuleCollider& c, const FieldValue& v, std::string& err) {
            float h = 2.0f;
            if (!read_size(v, h, err)) return false;
            c.set_height(h);
            return true;
        });
        t.field("direction", [](CapsuleCollider& c, const FieldValue& v, std::string& err) {
            // Anything but a string becomes an empty name, so a number gets the same error as a
            // wrong letter, and get is never asked to convert another JSON type, which would
            // throw. The match is case-sensitive: "x" is refused.
            const std::string name = v.json.is_string() ? v.json.get<std::string>() : std::string();
            if (name == "X" || name == "Y" || name == "Z") {
                c.set_direction(name == "X" ? Axis::X : name == "Y" ? Axis::Y : Axis::Z);
                return true;
            }
            err = "expected \"X\", \"Y\" or \"Z\"";
            return false;
        });
    }
    {
        TypeBuilder<RigidBody> t(type_info_of<RigidBody>());
        t.field("mass", [](RigidBody& b, const FieldValue& v, std::string& err) {
            float m = 1.0f;
            if (!FieldCodec<float>::read(v, m, err)) return false;
            // Stricter than read_size, which accepts 0: Bullet takes zero mass to mean a body that
            // does not move, and here that is the separate "kinematic" field's job.
            if (m <= 0.0f) {
                err = "must be above 0";
                return false;
            }
            b.set_mass(m);
            return true;
        });
        t.field("drag", [](RigidBody& b, const FieldValue& v, std::string& err) {
            float d = 0.0f;
            if (!read_size(v, d, err)) return false;
            b.set_drag(d);
            return true;
        });
        t.field("angular_drag", [](RigidBody& b, const FieldValue& v, std::string& err) {
            float d = 0.0f;
            if (!read_size(v, d, err)) return false;
            b.set_angular_drag(d);
            return true;
        });
        t.field("use_gravity", [](RigidBody& b, const FieldValue& v, std::string& err) {
            bool on = true;
            if (!FieldCodec<bool>::read(v, on, err)) return false;
            b.set_use_gravity(on);
            return true;
        });
        t.field("kinematic", [](RigidBody& b, const FieldValue& v, std::string& err) {
            bool on = false;
            if (!FieldCodec<bool>::read(v, on, err)) return false;
            b.set_kinematic(on);
            return true;
        });
        t.field("continuous", [](RigidBody& b, const FieldValue& v, std::string& err) {
            bool on = false;
            if (!FieldCodec<bool>::read(v, on, err)) return false;
            b.set_continuous(on);
            return true;
        });
        t.field("freeze_rotation", [](RigidBody& b, const FieldValue& v, std::string& err) {
            bool on = false;
            if (!FieldCodec<bool>::read(v, on, err)) return false;
            b.set_freeze_rotation(on);
            return true;
        });
    }
}

}  // namespace

void register_physics_fields() {
    register_physics_types();
    // The comma expression runs add_fields and yields true to initialise the static, so the
    // language runs it once, even with several threads calling. Were it to throw, the static would
    // stay uninitialised and the next call would try again.
    static const bool added = (add_fields(), true);
    (void)added;
}

}  // namespace pf
