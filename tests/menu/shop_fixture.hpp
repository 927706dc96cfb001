#pragma once
// A laptop shop on its own: a real store in a temporary folder, seeded before the shop is created, the
// shop's texts on a canvas and a warehouse table beside it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "menu/MenuTypes.hpp"
#include "menu/SHOPwindow.hpp"
#include "menu/ShopTables.hpp"
#include "platform/core/game.hpp"
#include "platform/ui/text.hpp"
#include "support/temp_dir.hpp"

namespace menutest {

class ShopGame {
public:
    testsupport::TempDir dir{"shop"};
    pf::Game game{dir.file("prefs.sqlite")};
    SHOPwindow* shop = nullptr;
    pf::Object* arrow = nullptr;

    // `seed` fills the store before the shop is created; by default a returning player (no gift due,
    // enough 50-calibre rounds for no top-up).
    explicit ShopGame(const std::function<void(pf::PrefStore&)>& seed = returning) {
        register_menu_types();
        if (seed) seed(game.prefs());
        game.create_object("HanggerTable");
        pf::Object* canvas = game.create_object("LaptopCanvas");
        for (const auto& s : shop::kStocks)
            if (!s.text.empty()) game.create_object(s.text, canvas)->add_component<pf::Text>();
        arrow = game.create_object("ArrowHelp", canvas);
        pf::Object* laptop = game.create_object("Laptop");
        laptop->set_active(false);  // links first, then the shop is created
        shop = laptop->add_component<SHOPwindow>();
        shop->HARDCASHCreditsText = game.create_object("HARDCASHCreditsText", canvas)->add_component<pf::Text>();
        shop->GovernmentCreditsText = game.create_object("GovernmentCreditsText", canvas)->add_component<pf::Text>();
        shop->ArrowHelp = arrow;
        shop->LaptopCanvas = canvas;
        laptop->set_active(true);
    }

    static void returning(pf::PrefStore& s) {
        s.set_int("LoyaltyCount", 1);
        s.set_float("Gunammo", 100);
    }
    pf::PrefStore& store() { return game.prefs(); }
    float stored(const std::string& key) { return store().get_float(key); }
    std::string text(const std::string& name) const {
        pf::Object* o = game.find(name);
        pf::Text* t = o ? o->get_component<pf::Text>() : nullptr;
        return t ? t->text : "<no text " + name + ">";
    }
    // Runs the shop's physics steps (the counters) `steps` times.
    void roll(int steps) {
        for (int i = 0; i < steps; ++i) shop->on_physics_step();
    }
};

}  // namespace menutest
