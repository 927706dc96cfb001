#pragma once
// Gives a decal a random whole-degree spin about the vertical axis 0.05 s after its first frame.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

class Decalstartrotation : public pf::Component {
public:
    static void describe(pf::TypeBuilder<Decalstartrotation>& t) {
        t.method("ChangeRot", &Decalstartrotation::ChangeRot);
    }
    void on_start() override { invoke(&Decalstartrotation::ChangeRot, 0.05); }
    void ChangeRot();
};
