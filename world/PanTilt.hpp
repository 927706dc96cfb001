#pragma once
// The pan-and-tilt mount of a ship's gun or an interceptor launcher: a pivot looks at the target
// keeping its yaw only, the base follows it by a blend, the tilt follows its own pivot, which then
// looks at the target (for the next call).
#include <string>
#include <utility>

#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

namespace world {

struct PanTilt {
    pf::Handle<pf::Object> basepan, basetilt, aimpan, aimtilt;

    // `blend` is the fraction of the way the moving parts go (time × turn speed).
    void follow(const pf::Vec3& target, float blend) const {
        pf::Object* pan_pivot = aimpan.get();
        pf::Object* tilt_pivot = aimtilt.get();
        if (pan_pivot) {
            pan_pivot->look_at(target);
            pan_pivot->set_euler({0.0f, pan_pivot->euler().y, 0.0f});
            if (pf::Object* base = basepan.get()) base->set_rotation(pf::nlerp(base->rotation(), pan_pivot->rotation(), blend));
        }
        if (tilt_pivot) {
            if (pf::Object* tilt = basetilt.get()) tilt->set_rotation(pf::nlerp(tilt->rotation(), tilt_pivot->rotation(), blend));
            tilt_pivot->look_at(target);
        }
    }
};

// The mount's four parts as content fields of the component that holds it.
template <class T>
void describe_mount(pf::TypeBuilder<T>& t, PanTilt T::*mount) {
    using Part = pf::Handle<pf::Object> PanTilt::*;
    const std::pair<const char*, Part> parts[] = {
        {"basepan", &PanTilt::basepan}, {"basetilt", &PanTilt::basetilt}, {"aimpan", &PanTilt::aimpan}, {"aimtilt", &PanTilt::aimtilt}};
    for (const auto& [name, part] : parts)
        t.field(name, [mount, part](T& c, const pf::FieldValue& v, std::string& err) { return pf::read_value(v, (c.*mount).*part, err); });
}

}  // namespace world
