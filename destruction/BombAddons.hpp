#pragma once
// An add-on effect of an explosion, created every time its object is enabled. With effects off each
// enable first draws 1 in 2 whether the add-ons stop for good.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class BombAddons : public pf::Component {
public:
    std::vector<pf::TemplateRef> ExplosionADDons;  // templates, one drawn uniformly
    bool ExpOnce = true;
    bool EFFECTSon = true;

    static void describe(pf::TypeBuilder<BombAddons>& t);
    void on_enable() override;
};
