// The laptop shop: every pack at, below and above its price, the gold exchange, the loyalty gifts, the
// set-up top-up, the rolling counters and the balances saved at the moment they change.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "menu/SHOPwindow.hpp"
#include "menu/ShopTables.hpp"
#include "shop_fixture.hpp"

namespace {

using menutest::ShopGame;

// Goes from a stock's key through stock_index to its row in kStocks and returns the name of the
// text object that shows it, as a std::string because ShopGame::text takes one.
std::string stock_text(std::string_view key) { return std::string(shop::kStocks[shop::stock_index(key)].text); }

// A new shop is built for every pack and cash amount, so no purchase changes the balance or stock
// that the next case starts from.
TEST(ShopBuys, EveryPackSellsAtItsPriceOnlyAndSavesTheCashAtOnce) {
    struct Case {
        // With 0 the exact price is enough and leaves no cash; with 0.5 the fraction must survive
        // as change; with -1 the purchase must be refused.
        float over;  // cash above the price
        bool sold;
    };
    const Case cases[] = {{-1, false}, {0, true}, {0.5f, true}};
    for (const shop::ShopRow& r : shop::kShop) {
        // Rows without a stock have no count to compare, and the next lines dereference r.stock.
        if (!r.stock) continue;
        for (const Case& c : cases) {
            const std::string stock(r.stock->name);
            ShopGame g([&](pf::PrefStore& s) {
                ShopGame::returning(s);
                s.set_float("HARDCASH2", r.price + c.over);
                s.set_float(stock, 3);
            });
            // Read from the shop instead of assuming the seeded 3: if the row's stock is Gunammo,
            // that 3 replaces the 100 from returning(), and the set-up top-up of 59 makes it 62.
            const float before = g.shop->stock(stock);
            ASSERT_TRUE(g.shop->call_method(r.buy)) << r.buy;
            const float want_stock = c.sold ? before + r.pack : before;
            const float want_cash = c.sold ? c.over : r.price + c.over;
            EXPECT_EQ(g.shop->stock(stock), want_stock) << r.buy << " with cash price + " << c.over;
            EXPECT_EQ(g.stored(stock), want_stock) << r.buy;       // saved also when refused
            EXPECT_EQ(g.stored("HARDCASH2"), want_cash) << r.buy;  // before any counter step
            EXPECT_EQ(g.shop->Count2, c.sold) << r.buy;
            EXPECT_EQ(g.text(stock_text(stock)), shop::plain_number(want_stock)) << r.buy;
        }
    }
}

TEST(ShopBuys, TheAirStrikeButtonOnlySavesAndFreeRoundsAddTwenty) {
    ShopGame g([](pf::PrefStore& s) {
        ShopGame::returning(s);
        s.set_float("HARDCASH2", 5000);
        s.set_float("AirStrikeammo", 2);
        s.set_float("CentreGunammo", 7);
    });
    g.store().set_float("AirStrikeammo", 40);  // changed behind the shop's back: the shop's copy wins
    ASSERT_TRUE(g.shop->call_method("BuyAirStrikeammo"));
    EXPECT_EQ(g.stored("AirStrikeammo"), 2.0f);
    // Cash and counter flag stay as they were, which tells this button apart from the packs, where
    // a sale lowers the cash and sets Count2.
    EXPECT_EQ(g.stored("HARDCASH2"), 5000.0f);
    EXPECT_FALSE(g.shop->Count2);
    // 7 + 20 = 27 must be in the store and on the screen straight after the call; no counter step
    // runs in between.
    g.shop->FreeCentreGunammo();
    EXPECT_EQ(g.stored("CentreGunammo"), 27.0f);
    EXPECT_EQ(g.text("CentreGunammoText"), "27");
}

TEST(ShopExchange, GoldBuysCashOnlyWhenEnoughAndARefusalStillRestartsTheCounters) {
    // The amounts sit just below and exactly on 3, 100 and 200, with 150 in between, to catch a
    // comparison that is off by one.
    const float golds[] = {2, 3, 99, 100, 150, 199, 200};
    for (const shop::ExchangeRow& r : shop::kExchanges)
        for (float gold : golds) {
            ShopGame g([&](pf::PrefStore& s) {
                ShopGame::returning(s);
                s.set_float("GovernmentCredits2", gold);
                s.set_float("HARDCASH2", 10);
            });
            ASSERT_TRUE(g.shop->call_method(r.operation));
            // The row's needs decides whether the exchange happens, while its gold is what gets
            // taken. They are separate fields, so the expected balance subtracts r.gold and not
            // r.needs.
            const bool done = gold >= r.needs;
            EXPECT_EQ(g.stored("GovernmentCredits2"), done ? gold - r.gold : gold) << r.operation << " at " << gold;
            EXPECT_EQ(g.stored("HARDCASH2"), done ? 10 + r.cash : 10) << r.operation << " at " << gold;
            EXPECT_TRUE(g.shop->Count && g.shop->Count2) << r.operation;
        }
    // The 400 button takes 100.
    EXPECT_EQ(shop::kExchanges[1].gold, 100.0f);
}

// Each case compares the store after set-up with the row that gift_for returns, so the amounts
// follow the gift table while the values that earn a gift are fixed here.
TEST(ShopGifts, EachGiftValueGivesItsGiftOnceAndOtherValuesNothing) {
    struct Case {
        std::optional<int> stored;  // nullopt: a new store
        bool gift;
    };
    const Case cases[] = {{std::nullopt, true}, {0, true}, {1, false}, {2, true}, {20, true},
                          {21, false},          {30, true}, {50, true}, {51, false}};
    for (const Case& c : cases) {
        // A missing LoyaltyCount must behave like a stored 0, so both cases expect the same gift.
        const int read = c.stored.value_or(0);
        ShopGame g([&](pf::PrefStore& s) {
            // 500 rounds are above the top-up limit of 49, so a change in Gunammo can come from
            // the gift alone.
            s.set_float("Gunammo", 500);
            // Balances of 1 instead of 0 show that a gift is added to what is there and does not
            // replace it.
            s.set_float("GovernmentCredits2", 1);
            s.set_float("HARDCASH2", 1);
            if (c.stored) s.set_int("LoyaltyCount", *c.stored);
        });
        const shop::GiftRow* gift = shop::gift_for(read);
        ASSERT_EQ(gift != nullptr, c.gift) << read;
        const std::string label = "LoyaltyCount " + std::to_string(read);
        // Counting on by one is what stops a second payment: 0 becomes 1 and 20 becomes 21, and
        // neither 1 nor 21 has a gift.
        EXPECT_EQ(g.store().get_int("LoyaltyCount"), c.gift ? read + 1 : read) << label;
        EXPECT_EQ(g.stored("GovernmentCredits2"), 1 + (gift ? gift->gold : 0)) << label;  // saved at once
        EXPECT_EQ(g.stored("HARDCASH2"), 1 + (gift ? gift->cash : 0)) << label;
        EXPECT_EQ(g.shop->Count, c.gift) << label;
        EXPECT_EQ(g.arrow->active_self(), gift && gift->help_arrow) << label;
        float want_gun = 500;
        if (gift)
            for (const shop::StockAdd& a : gift->stocks) {
                // The first entry without a key ends the gift's list of stocks.
                if (!a.key) break;
                // Gunammo was seeded, so its additions are summed on top of 500 and checked after
                // the loop; the other stocks start from nothing and must equal the amount given.
                if (a.key->name == "Gunammo") {
                    want_gun += a.amount;
                } else {
                    EXPECT_EQ(g.stored(std::string(a.key->name)), a.amount) << label << a.key->name;
                }
            }
        EXPECT_EQ(g.stored("Gunammo"), want_gun) << label;
    }
}

TEST(ShopGifts, ANewStoreRollsToTheFirstGiftAndTopsUpTheRounds) {
    ShopGame g([](pf::PrefStore&) {});
    // The top-up must be judged on the stock before the gift: had the 800 been added first, the
    // rounds would be above 49 and the result would be 800.
    EXPECT_EQ(g.stored("Gunammo"), 859.0f);  // 0 + 59 + 800
    EXPECT_EQ(g.text("HARDCASHCreditsText"), "0");  // the shown values start where they were loaded
    g.roll(200);
    // HARDCASH1 and GovernmentCredits1 are the shown values that roll towards the balances saved
    // as HARDCASH2 and GovernmentCredits2; after 200 steps both have arrived.
    EXPECT_EQ(g.shop->HARDCASH1, 599.0f);
    EXPECT_EQ(g.shop->GovernmentCredits1, 32.0f);
    EXPECT_EQ(g.text("HARDCASHCreditsText"), "599");
    EXPECT_EQ(g.text("GovernmentCreditsText"), "32");
    EXPECT_EQ(g.text("GunammoText"), "859");
}

TEST(ShopSetUp, TheRoundsTopUpAtFortyNineAndBelowOnly) {
    struct Case {
        float stored, want;
    };
    // The 59 rounds are added, not set as a minimum, so -3 gives 56. 49.5 is already above the
    // limit and stays as it is.
    for (const Case& c : {Case{49, 108}, Case{49.5f, 49.5f}, Case{0, 59}, Case{-3, 56}}) {
        ShopGame g([&](pf::PrefStore& s) {
            // A count of 1 earns no gift, so the top-up is the one thing that can change the
            // rounds.
            s.set_int("LoyaltyCount", 1);
            s.set_float("Gunammo", c.stored);
        });
        EXPECT_EQ(g.stored("Gunammo"), c.want) << c.stored;
    }
}

TEST(ShopSetUp, PricesAndLabelsComeFromTheTableAndTheBomberNamesTheBigNuke) {
    for (const char* bomber : {"", "B-52", "Tu-95"}) {
        ShopGame g([&](pf::PrefStore& s) {
            ShopGame::returning(s);
            s.set_string("BOMBER#TYPE", bomber);
        });
        for (std::size_t row = 0; row < shop::kShopRowCount; ++row) {
            EXPECT_EQ(g.shop->price(row), shop::kShop[row].price);
            // The big nuke's label depends on the bomber, so it is checked on its own below.
            if (row != shop::kNuke100mtRow) {
                EXPECT_EQ(g.shop->label(row), shop::kShop[row].label);
            }
        }
        const bool tsar = std::string(bomber) == "Tu-95";
        EXPECT_EQ(g.shop->label(shop::kNuke100mtRow), tsar ? "<size=50>5</size><size=30> </size>Tsar Nukes"
                                                         : "<size=50>5</size><size=30> </size>Nukes 50M<size=18>tons</size>");
        g.store().set_string("BOMBER#TYPE", tsar ? "" : "Tu-95");  // read at set-up only
        // The store now names the opposite bomber, yet the label must still match the one chosen
        // at set-up.
        EXPECT_EQ(g.shop->label(shop::kNuke100mtRow) == shop::kTsarLabel, tsar);
    }
}

TEST(ShopRewards, BankEarningsAndShipmentsAreSavedAtOnce) {
    ShopGame g([](pf::PrefStore& s) {
        ShopGame::returning(s);
        s.set_float("HARDCASH2", 100);
        s.set_float("GovernmentCredits2", 5);
        s.set_float("TypeBANKcountbuilding", 3);
    });
    g.shop->BankInvestments();
    // 100 + 3 buildings at 50 each.
    EXPECT_EQ(g.stored("HARDCASH2"), 250.0f);
    EXPECT_TRUE(g.shop->Count2);
    // TempC holds the shipment's cash and TempG its gold: 250 + 2000 = 2250 and 5 + 50 = 55.
    g.shop->TempC = 2000;
    g.shop->TempG = 50;
    g.shop->ShipmentGOVcreditsSmall();
    EXPECT_EQ(g.stored("HARDCASH2"), 2250.0f);
    EXPECT_EQ(g.stored("GovernmentCredits2"), 55.0f);
    EXPECT_TRUE(g.shop->Count);
}

// ---- the rolling counter
int steps_to(double shown, double truth, double& end, bool& running, int limit = 5000) {
    int n = 0;
    running = true;
    // A roll ends when the counter stops itself, when the shown value equals the true one, or at
    // the limit, which catches a roll that never lands, such as one towards 700.5. NaN differs
    // from every number, so a NaN start still enters the loop.
    while (running && n < limit && shown != truth) {
        const shop::Roll r = shop::roll_step(shown, truth);
        shown = r.shown;
        // The true value is fed back because a step may correct it: -20 comes back as 0, and the
        // next comparison must use that.
        truth = r.truth;
        running = r.running;
        ++n;
    }
    end = shown;
    return n;
}

TEST(ShopCounters, TheShownValueRollsToTheTrueValueExactly) {
    EXPECT_EQ(shop::roll_step(0, 700).shown, 11.0);  // 700 / 70 + 1
    struct Case {
        double shown, truth, end;
        bool running;  // the counter still runs at the end
    };
    const Case cases[] = {
        {0, 700, 700, true},      // counting up
        {700, 0, 0, false},       // counting down stops at 0
        {1, 1e9, 1e9, true},      // large steps land exactly
        {5, -20, 0, false},       // a negative balance becomes 0
        {std::nan(""), 300, 300, true},
    };
    for (const Case& c : cases) {
        double end = 0;
        bool running = false;
        steps_to(c.shown, c.truth, end, running);
        EXPECT_EQ(end, c.end) << c.shown << " -> " << c.truth;
        EXPECT_EQ(running, c.running) << c.shown << " -> " << c.truth;
    }
    // 700.5: the shown value settles on 700 and stays there.
    double s = 0;
    // 2000 steps go well past the point of arrival, so an overshoot or a swing around 700.5 would
    // show.
    for (int i = 0; i < 2000; ++i) s = shop::roll_step(s, 700.5).shown;
    EXPECT_EQ(s, 700.0);
    EXPECT_EQ(shop::roll_step(700, 700.5).shown, 700.0);
    // A negative true value is set to 0; the shown value never goes below 0.
    const shop::Roll neg = shop::roll_step(3, -1e12);
    EXPECT_EQ(neg.truth, 0.0);
    EXPECT_EQ(neg.shown, 0.0);
    EXPECT_FALSE(neg.running);
    // Values beyond 64 bits clamp instead of overflowing; NaN reads as 0.
    const double huge = std::numeric_limits<double>::max();
    // The gap between -max and max overflows a double to infinity, so the step has to be limited
    // before it reaches the shown value.
    EXPECT_TRUE(std::isfinite(shop::roll_step(-huge, huge).shown));
    EXPECT_GT(shop::roll_step(0, huge).shown, 0.0);
    EXPECT_EQ(shop::roll_step(std::nan(""), std::nan("")).shown, 0.0);
}

TEST(ShopCounters, TheGoldCounterRunsFirstAndBalancesShowInPlainDigits) {
    ShopGame g([](pf::PrefStore& s) {
        ShopGame::returning(s);
        s.set_float("GovernmentCredits2", 250);
        // 12345678 is below 2^24, so a float holds it exactly, while default stream formatting
        // would turn it into 1.23457e+07.
        s.set_float("HARDCASH2", 12345678);
    });
    EXPECT_EQ(g.text("HARDCASHCreditsText"), "12345678");
    ASSERT_TRUE(g.shop->call_method("Sell200Gold"));
    // A single step must already move both values, gold down and cash up, so the gold counter does
    // not hold the cash counter back until it is done.
    g.roll(1);
    EXPECT_LT(g.shop->GovernmentCredits1, 250.0f);
    EXPECT_GT(g.shop->HARDCASH1, 12345678.0f);
    EXPECT_EQ(shop::plain_number(1.5e9), "1500000000");
    EXPECT_EQ(shop::plain_number(0.5), "0.5");
}

}  // namespace
