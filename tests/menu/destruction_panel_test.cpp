// The laptop's destruction panel (the running damage total, the shipment at the goal, the bank
// earnings and their typed message) and the price page's headings, against a real shop and store.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "menu/BuildingTakenStats.hpp"
#include "menu/HeadingPriceGrab.hpp"
#include "menu/ShopTables.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "shop_fixture.hpp"

namespace {

using menutest::ShopGame;

// A shop with the destruction panel beside it, seeded before either is created.
struct Panel {
    ShopGame g;
    pf::Object* panel_object = nullptr;
    BuildingTakenStats* panel = nullptr;
    pf::Object* bank_block = nullptr;
    pf::Object* reward_box = nullptr;
    pf::Text* popup = nullptr;

    explicit Panel(const std::function<void(pf::PrefStore&)>& seed)
        : g([&](pf::PrefStore& s) {
              ShopGame::returning(s);
              seed(s);
          }) {
        pf::Game& game = g.game;
        pf::Object* screen = game.create_object("DestructionPanel");
        panel_object = game.create_object("Panel");
        panel_object->set_active(false);
        panel = panel_object->add_component<BuildingTakenStats>();
        panel->TextNoDistructionCost = game.create_object("Total", screen)->add_component<pf::Text>();
        panel->DistructionPecBar = game.create_object("Bar", screen)->add_component<pf::Image>();
        panel->DistructionPecBarGREEN = game.create_object("GreenBar", screen)->add_component<pf::Image>();
        bank_block = game.create_object("BankBlock");
        pf::Object* message = game.create_object("Message", bank_block);
        popup = message->add_component<pf::Text>();
        popup->text = "left from the editor";
        panel->BankBlock = bank_block;
        panel->TextPopUp = message;
        reward_box = game.create_object("ShippingRewardBox");
        panel->ShippingRewardBox = reward_box;
        panel->AmmountText = game.create_object("AmmountText", reward_box)->add_component<pf::Text>();
        panel->ShopWindow = &g.shop->object();
        panel->Laptop = &g.shop->object();
        panel_object->set_active(true);
    }
    float stored(const std::string& key) { return g.stored(key); }
    std::string total_text() const { return panel->TextNoDistructionCost.get()->shown_text(); }
    float bar() const { return panel->DistructionPecBar.get()->fill_amount; }
    float green() const { return panel->DistructionPecBarGREEN.get()->fill_amount; }
};

TEST(DestructionPanel, WhenCreatedItEmptiesTheMessageAndHidesTheRewardBox) {
    Panel p([](pf::PrefStore&) {});
    EXPECT_EQ(p.popup->text, "");
    EXPECT_FALSE(p.reward_box->active_self());
}

TEST(DestructionPanel, TheFlightsDamageJoinsTheTotalAndTheGoalPaysAShipmentOnce) {
    struct Case {
        float total, goal, last;
        double goal_read;  // the goal as the panel reads it
        bool shipment;
        float cash_max, gold_max;  // the shipment's draws, both ends included
    };
    const Case cases[] = {
        {490000, 500000, 30000, 500000, true, 2699, 75},  // past the goal: the bar starts at 0.98
        {480000, 500000, 20000, 500000, true, 2699, 75},  // exactly at the goal
        {100, 0, 50, 500000, false, 0, 0},                // a goal never set is the first goal
        {1000, 520000, 0, 520000, false, 0, 0},           // no damage this flight
        {590000, 600000, 70000, 600000, true, 2719, 77},  // a later goal pays more
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.total) + " + " + std::to_string(c.last) + " toward " + std::to_string(c.goal);
        Panel p([&](pf::PrefStore& s) {
            s.set_float("DIS#DISTOTAL", c.total);
            s.set_float("DISGOAL#DISGOAL", c.goal);
            s.set_float("DIS#DIS", c.last);
            s.set_float("HARDCASH2", 10);
            s.set_float("GovernmentCredits2", 1);
        });
        const double start_fill = c.total / c.goal_read;
        const double new_total = static_cast<double>(c.total) + c.last;
        p.g.game.step_frame();  // the set-up before the first frame, then the first physics step
        EXPECT_EQ(p.stored("DIS#DIS"), 0.0f) << label;
        EXPECT_FLOAT_EQ(p.bar(), static_cast<float>(start_fill)) << label;
        EXPECT_EQ(p.panel->DistructionPointsGoal, c.goal_read) << label;
        // The first count step: (total - shown) / 100 + 1 toward the total held at the goal.
        const double held = std::min(new_total, c.goal_read);
        const double first = std::min(held, c.total + std::trunc((std::trunc(held) - c.total) / 100) + 1);
        EXPECT_EQ(p.panel->DPcount, c.last > 0 ? first : c.total) << label;
        EXPECT_EQ(p.total_text(), shop::plain_number(p.panel->DPcount) + " of " + shop::plain_number(c.goal_read)) << label;
        EXPECT_FLOAT_EQ(p.green(), static_cast<float>(p.panel->DPcount / c.goal_read)) << label;

        EXPECT_EQ(p.reward_box->active_self(), c.shipment) << label;
        if (c.shipment) {
            EXPECT_EQ(p.stored("DIS#DISTOTAL"), 0.0f) << label;  // nothing carried past the goal
            EXPECT_EQ(p.stored("DISGOAL#DISGOAL"), c.goal + 20000) << label;
            const float cash = p.stored("HARDCASH2") - 10, gold = p.stored("GovernmentCredits2") - 1;  // saved at once
            EXPECT_GE(cash, 1700) << label;
            EXPECT_LE(cash, c.cash_max) << label;
            EXPECT_GE(gold, 41) << label;
            EXPECT_LE(gold, c.gold_max) << label;
            EXPECT_EQ(p.panel->AmmountText.get()->text,
                      "CASH " + shop::plain_number(cash) + "  /  GOLD: " + shop::plain_number(gold)) << label;
            EXPECT_TRUE(p.g.shop->Count && p.g.shop->Count2) << label;
        } else {
            EXPECT_EQ(p.stored("DIS#DISTOTAL"), static_cast<float>(new_total)) << label;
            EXPECT_EQ(p.stored("DISGOAL#DISGOAL"), c.goal) << label;  // a goal of 0 is not written
            EXPECT_EQ(p.stored("HARDCASH2"), 10.0f) << label;
        }

        // The shown total counts up to the total and stops there; the other bar keeps the old total.
        p.g.game.step_frames(1000);
        EXPECT_EQ(p.panel->DPcount, held) << label;
        EXPECT_EQ(p.total_text(), shop::plain_number(held) + " of " + shop::plain_number(c.goal_read)) << label;
        EXPECT_FLOAT_EQ(p.bar(), static_cast<float>(start_fill)) << label;
        EXPECT_FLOAT_EQ(p.green(), static_cast<float>(held / c.goal_read)) << label;
        if (c.shipment) {
            EXPECT_EQ(p.stored("DISGOAL#DISGOAL"), c.goal + 20000) << "paid once: " << label;
        }
    }
}

TEST(DestructionPanel, TheCountUpEndsExactlyAtAFractionalOrHugeTotalAndReadsNaNAsNothing) {
    struct Case {
        float total, last, goal;
        double want;
    };
    const Case cases[] = {
        {1000.5f, 0, 500000, 1000.5},
        {0, 1000.5f, 500000, 1000.5},
        {0, std::nanf(""), 500000, 0},
        {std::nanf(""), 300, 500000, 300},
        {1e12f, 0, 3e12f, static_cast<double>(1e12f)},  // beyond 32-bit counts
    };
    for (const Case& c : cases) {
        Panel p([&](pf::PrefStore& s) {
            s.set_float("DIS#DISTOTAL", c.total);
            s.set_float("DIS#DIS", c.last);
            s.set_float("DISGOAL#DISGOAL", c.goal);
        });
        p.g.game.step_frames(1000);
        EXPECT_EQ(p.panel->DPcount, c.want) << c.total << " + " << c.last;
        EXPECT_EQ(p.stored("DIS#DIS"), 0.0f);
        EXPECT_EQ(p.stored("DIS#DISTOTAL"), static_cast<float>(c.want));
    }
}

TEST(DestructionPanel, CapturedBanksPayOnceAfterAFlightWithATypedMessage) {
    Panel p([](pf::PrefStore& s) {
        s.set_float("TypeBANKcountbuilding", 3);
        s.set_string("BankTrigger", "TRIGGER#TRIGGER");
        s.set_float("HARDCASH2", 10);
    });
    p.g.game.step_frame();
    EXPECT_TRUE(p.bank_block->active_self());
    EXPECT_EQ(p.stored("HARDCASH2"), 160.0f);  // + 3 x 50, saved at once
    EXPECT_EQ(p.g.store().get_string("BankTrigger"), "NONE");
    EXPECT_TRUE(p.g.shop->Count2);
    const std::string message = "Bank Count3  EARNINGS = 150";
    EXPECT_FALSE(p.panel->ShowText);  // typing
    EXPECT_EQ(p.popup->text, message.substr(0, p.popup->text.size()));
    EXPECT_LT(p.popup->text.size(), 4u);
    p.g.game.step_seconds(0.5);
    EXPECT_FLOAT_EQ(p.popup->alpha(), 0.8f);  // faded in over 0.1 s
    EXPECT_GT(p.popup->text.size(), 6u);
    EXPECT_LT(p.popup->text.size(), message.size());
    // 27 letters a pause of 0.05 s each (a pause ends on the first frame after it is due).
    int frames = 0;
    while (!p.panel->ShowText && frames < 200) {
        p.g.game.step_frame();
        ++frames;
    }
    EXPECT_EQ(p.popup->text, message);
    EXPECT_GE(0.5 + frames * 0.02, 1.3);
    EXPECT_LE(0.5 + frames * 0.02, 1.75);
    p.g.game.step_seconds(2.9);  // held 1 s + 2 s after the last letter
    EXPECT_FLOAT_EQ(p.popup->alpha(), 0.8f);
    p.g.game.step_seconds(0.6);
    EXPECT_LT(p.popup->alpha(), 0.8f);
    EXPECT_GT(p.popup->alpha(), 0.0f);
    p.g.game.step_seconds(1.0);  // faded out over 1 s
    EXPECT_EQ(p.popup->alpha(), 0.0f);
    EXPECT_EQ(p.stored("HARDCASH2"), 160.0f);  // paid once

    // A second call while the message types gives nothing; once it is done the call pays again.
    p.panel->ShowBankText();
    EXPECT_EQ(p.stored("HARDCASH2"), 310.0f);
    p.panel->ShowBankText();
    EXPECT_EQ(p.stored("HARDCASH2"), 310.0f);
}

TEST(DestructionPanel, WithoutTheTriggerOrWithoutBanksNothingIsPaid) {
    struct Case {
        float banks;
        const char* trigger;
    };
    for (const Case& c : {Case{3, "NONE"}, Case{3, ""}, Case{0, "TRIGGER#TRIGGER"}, Case{-2, "TRIGGER#TRIGGER"}}) {
        Panel p([&](pf::PrefStore& s) {
            s.set_float("TypeBANKcountbuilding", c.banks);
            if (*c.trigger) s.set_string("BankTrigger", c.trigger);
            s.set_float("HARDCASH2", 10);
        });
        p.g.game.step_frames(10);
        EXPECT_FALSE(p.bank_block->active_self()) << c.banks << " " << c.trigger;
        EXPECT_EQ(p.stored("HARDCASH2"), 10.0f) << c.banks << " " << c.trigger;
        EXPECT_EQ(p.g.store().get_string("BankTrigger"), c.trigger) << "the trigger keeps its value";
        EXPECT_EQ(p.popup->text, "");
    }
}

// ---- the price page's headings

pf::Object* heading(ShopGame& g, std::initializer_list<std::size_t> items, HeadingPriceGrab** out = nullptr) {
    pf::Object* o = g.game.create_object("Heading");
    o->set_active(false);
    o->add_component<pf::Text>()->text = "editor heading";
    auto* h = o->add_component<HeadingPriceGrab>();
    for (std::size_t i : items) h->Items[i] = true;
    h->ItemSubtext = g.game.create_object("Price", o)->add_component<pf::Text>();
    if (out) *out = h;
    o->set_active(true);
    return o;
}

TEST(PriceHeadings, EachItemShowsItsShopRowsLabelAndPriceAndTheLastFlagWins) {
    ShopGame g;
    for (std::size_t i = 0; i < shop::kHeadings.size(); ++i) {
        HeadingPriceGrab* h = nullptr;
        heading(g, {i}, &h);
        const shop::ShopRow& row = shop::kShop[shop::kHeadings[i].row];
        EXPECT_EQ(h->ItemHeading.get()->text, row.label) << shop::kHeadings[i].flag;
        EXPECT_TRUE(h->ItemHeading.get()->rich_text);
        EXPECT_EQ(h->ItemSubtext.get()->text, "<b><size=25>" + shop::plain_number(row.price) + "</size></b> IN CASH");
        EXPECT_EQ(h->ItemSubtext.get()->shown_text(), shop::plain_number(row.price) + " IN CASH");
    }
    HeadingPriceGrab* h = nullptr;
    heading(g, {0, 16}, &h);  // TNT bombs and the cannon rounds
    EXPECT_EQ(h->ItemSubtext.get()->shown_text(), "310 IN CASH");
    EXPECT_EQ(h->ItemHeading.get()->shown_text(), "12 VALCUN AMMO ");
}

TEST(PriceHeadings, TheLabelsAreTheShopsAsSetUpAndAHeadingBeforeTheShopKeepsItsText) {
    ShopGame g([](pf::PrefStore& s) {
        ShopGame::returning(s);
        s.set_string("BOMBER#TYPE", "Tu-95");
    });
    g.store().set_string("BOMBER#TYPE", "B52");  // read at the shop's set-up only
    HeadingPriceGrab* h = nullptr;
    heading(g, {6}, &h);
    EXPECT_EQ(h->ItemHeading.get()->shown_text(), "5 Tsar Nukes");
    EXPECT_EQ(h->ItemSubtext.get()->shown_text(), "4590 IN CASH");

    g.shop->object().set_active(false);  // no shop to read: the heading stays as the editor left it
    pf::log_once_reset();
    heading(g, {0}, &h);
    EXPECT_EQ(h->ItemHeading.get()->text, "editor heading");
    EXPECT_EQ(h->ItemSubtext.get()->text, "");
}

}  // namespace
