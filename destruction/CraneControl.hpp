#pragma once
// Marks a crane; its partial destruction does nothing (the crane's parts do the breaking).
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

class CraneControl : public pf::Component {
public:
    static void describe(pf::TypeBuilder<CraneControl>& t) { t.method("SemiDestroyCrane", &CraneControl::SemiDestroyCrane); }
    void SemiDestroyCrane() {}
};
