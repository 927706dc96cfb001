#pragma once
// One ammunition box of the warehouse: shows its first `Shellnumber` shells.
#include <array>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

class AmmoBoxControl : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;
    static constexpr int kShells = 7;

    float Shellnumber = 0;     // shells to show
    float MaxNumberInBox = 7;  // a full box
    ObjectLink Shell1, Shell2, Shell3, Shell4, Shell5, Shell6, Shell7;

    static void describe(pf::TypeBuilder<AmmoBoxControl>& t);

    void on_start() override { Shellnumber = MaxNumberInBox; }  // a box only switched on shows full
    // Shows the first `Shellnumber` shells (1..7); any other value changes nothing.
    void CheckBox();
};
