#pragma once
// Content-data reader for particle ranges, so components can declare pf::MinMax fields with
// pf::field(&T::member): a constant, or [lo, hi].
#include <string>

#include "platform/fields/fields.hpp"
#include "platform/particles/particle_system.hpp"

namespace pf {

// A constant, or [lo, hi] drawn per particle.
template <>
struct FieldCodec<MinMax> {
    static bool read(const FieldValue& v, MinMax& out, std::string& err) {
        if (v.json.is_array()) {
            float lh[2];
            if (!detail::read_floats(v.json, 2, lh, err)) return false;
            out = MinMax(lh[0], lh[1]);
            return true;
        }
        float c = 0.0f;
        if (!FieldCodec<float>::read(v, c, err)) return false;
        out = MinMax(c);
        return true;
    }
};

}  // namespace pf
