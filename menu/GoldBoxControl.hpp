#pragma once
// The first gold box of the vault on "GoldBox1". Declared here with the refresh the office calls; the
// warehouse work fills it in.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

class GoldBoxControl : public pf::Component {
public:
    void CheckFirstBox() {}

    static void describe(pf::TypeBuilder<GoldBoxControl>& t) { t.method("CheckFirstBox", &GoldBoxControl::CheckFirstBox); }
};
