/*
 * Shows as many shells in a box as Shellnumber says, by switching seven linked objects on or off.
 */
#include "menu/AmmoBoxControl.hpp"

#include "platform/fields/fields.hpp"

void AmmoBoxControl::describe(pf::TypeBuilder<AmmoBoxControl>& t) {
    using T = AmmoBoxControl;
    t.method("CheckBox", &T::CheckBox);
    t.field("Shellnumber", pf::field(&T::Shellnumber))
        .field("MaxNumberInBox", pf::field(&T::MaxNumberInBox))
        .field("Shell1", pf::field(&T::Shell1))
        .field("Shell2", pf::field(&T::Shell2))
        .field("Shell3", pf::field(&T::Shell3))
        .field("Shell4", pf::field(&T::Shell4))
        .field("Shell5", pf::field(&T::Shell5))
        .field("Shell6", pf::field(&T::Shell6))
        .field("Shell7", pf::field(&T::Shell7));
}

void AmmoBoxControl::CheckBox() {
    // A count outside 1 to kShells, 0 included, leaves the shells as they were.
    if (!(Shellnumber >= 1 && Shellnumber <= kShells)) return;
    const std::array<const ObjectLink*, kShells> shells{&Shell1, &Shell2, &Shell3, &Shell4, &Shell5, &Shell6, &Shell7};
    // The shell at index i is on while i is below the count: 3 turns on Shell1 to Shell3 and turns
    // off Shell4 to Shell7. Empty links are skipped.
    for (int i = 0; i < kShells; ++i)
        if (pf::Object* s = shells[i]->get()) s->set_active(static_cast<float>(i) < Shellnumber);
}
