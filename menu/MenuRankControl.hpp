#pragma once
// The rank display on "Rankings". Declared here with the title the menu's title line reads; the rank
// work sets it when the component is created (until then the title is empty).
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class MenuRankControl : public pf::Component {
public:
    std::string RANKMAIN;  // title of the current rank

    static void describe(pf::TypeBuilder<MenuRankControl>& t) { t.field("RANKMAIN", pf::field(&MenuRankControl::RANKMAIN)); }
};
