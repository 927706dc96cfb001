#pragma once
// An add-on effect of an explosion, created every time its object is enabled. With effects off each
// enable first draws 1 in 2 whether the add-ons stop for good.
#include <string>
#include <vector>

#include "platform/core/component.hpp"

class BombAddons : public pf::Component {
public:
    std::vector<std::string> ExplosionADDons;  // templates, one drawn uniformly
    bool ExpOnce = true;
    bool EFFECTSon = true;

    void on_enable() override;
};
