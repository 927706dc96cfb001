// The warehouse and vault displays: each band at its edges, boxes of seven shells, surplus piles, the
// vault's boxes of a hundred bars, and scenes with fewer objects than a band asks for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menu/AmmoBoxControl.hpp"
#include "menu/GoldBoxControl.hpp"
#include "menu/GoldWarehouseControl.hpp"
#include "menu/MenuTypes.hpp"
#include "menu/WAREHOUSEcontrol.hpp"
#include "menu/WarehouseTables.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "support/temp_dir.hpp"

namespace {

// A warehouse table with every display object (the boxes of seven carry seven shells), `piles`
// surplus piles, and the stocks seeded before the first redraw.
class Warehouse {
public:
    // Declared before the game so that the folder exists when the store is opened in it and is
    // removed after the game has been destroyed.
    testsupport::TempDir dir{"warehouse"};
    pf::Game game{dir.file("prefs.sqlite")};
    pf::Object* table = nullptr;
    WAREHOUSEcontrol* control = nullptr;

    // Builds the table's whole tree first and adds the control last, so the display objects and
    // shell links are in place before the control does anything. Fewer piles or shells imitate a
    // sparser scene; shell_count may not exceed the seven links.
    explicit Warehouse(int piles = 20, int shell_count = 7) {
        register_menu_types();
        table = game.create_object("HanggerTable");
        // Numbers run from 1 without gaps, which shown() and piles() rely on when they look
        // objects up by name.
        auto numbered = [&](const std::string& prefix, int n) {
            for (int i = 1; i <= n; ++i) game.create_object(prefix + std::to_string(i), table);
        };
        numbered("CenterGunBOX", 8);
        for (const char* prefix : {"ValcenBOX", "TNTBOX", "BUNKERBusterBOX"})
            for (int i = 1; i <= (std::string(prefix) == "ValcenBOX" ? 5 : 6); ++i) {
                pf::Object* box = game.create_object(prefix + std::to_string(i), table);
                if (i == 6) continue;  // the bombs' sixth box has no shells
                auto* shells = box->add_component<AmmoBoxControl>();
                // Pointers to the seven handles let the loop fill them by index; with a smaller
                // shell_count the remaining handles stay unset.
                std::vector<pf::Handle<pf::Object>*> links{&shells->Shell1, &shells->Shell2, &shells->Shell3, &shells->Shell4,
                                                           &shells->Shell5, &shells->Shell6, &shells->Shell7};
                for (int s = 0; s < shell_count; ++s) *links[s] = game.create_object("Shell", box);
            }
        for (const char* row : {"typeWhitephosphorus", "typeNapar", "typeFuelbomb"}) numbered(row, 4);
        // The first of these has no number and the next is 2, so numbered() can't create them and
        // shown() can't count them.
        game.create_object("AirStrike", table);
        for (int i = 2; i <= 4; ++i) game.create_object("AirStrike" + std::to_string(i), table);
        game.create_object("typeMissileStrikeUserGuided", table);
        for (int i = 2; i <= 4; ++i) game.create_object("typeMissileStrikeUserGuided" + std::to_string(i), table);
        numbered("typeToxic", 7);
        for (const char* single : {"MotherOfallBombs", "NUKE2ktone", "NUKE15ktone", "NUKE1Mtone", "NUKE100Mtone", "typeSpaceLazer"})
            game.create_object(single, table);
        numbered("SupplySurplus", piles);
        control = table->add_component<WAREHOUSEcontrol>();
    }
    // Saves one stock and redraws directly, without running a frame. Stocks set earlier keep their
    // values, so successive calls on one warehouse build on each other.
    void redraw(const std::string& key, float stock) {
        game.prefs().set_float(key, stock);
        control->CheckAmmoLevels();
    }
    // The name must exist below the table, because the result is dereferenced unchecked. Hidden
    // objects are found too, which the checks for hidden boxes depend on.
    pf::Object& obj(const std::string& name) const { return *table->find_descendant(name); }
    // How many of prefix1..prefixN show.
    int shown(const std::string& prefix, int n) const {
        int k = 0;
        for (int i = 1; i <= n; ++i) k += obj(prefix + std::to_string(i)).active_self() ? 1 : 0;
        return k;
    }
    int shells(const std::string& box) const {
        pf::Object& b = obj(box);
        // -1 keeps a hidden box apart from a visible one with no shells showing, which is 0, as
        // for the bombs' sixth box.
        if (!b.active_self()) return -1;
        int k = 0;
        for (pf::Object* c : b.children()) k += c->active_self() ? 1 : 0;
        return k;
    }
    int piles() const {
        int k = 0;
        // Stops at the first missing number, so it works for however many piles the constructor
        // made.
        for (int i = 1; table->find_descendant("SupplySurplus" + std::to_string(i)); ++i)
            k += obj("SupplySurplus" + std::to_string(i)).active_self() ? 1 : 0;
        return k;
    }
};

TEST(WarehouseBands, EachBandShowsItsCountAtBothEdges) {
    struct Case {
        std::vector<float> starts;
        float stock;
        std::size_t k;
    };
    using warehouse::kGatlingBoxes, warehouse::kRowOfFour, warehouse::kToxic;
    // The tables are copied into vectors so that one Case type can hold tables of different
    // lengths.
    const std::vector<float> gat(kGatlingBoxes.begin(), kGatlingBoxes.end());
    const std::vector<float> four(kRowOfFour.begin(), kRowOfFour.end());
    const std::vector<float> toxic(kToxic.begin(), kToxic.end());
    // The result is the number of band starts the stock has reached. For the Gatling boxes 11
    // still gives 1 and 12 gives 2; 78 reaches the last band, so 5000 gives 8 as well. A stock of
    // 0 or less reaches none.
    const Case cases[] = {
        {gat, 0, 0},    {gat, 1, 1},    {gat, 11, 1},   {gat, 12, 2},   {gat, 77, 7},    {gat, 78, 8},   {gat, 5000, 8},
        {four, 0, 0},   {four, 1, 1},   {four, 2, 1},   {four, 3, 2},   {four, 7, 2},    {four, 8, 3},   {four, 17, 3},
        {four, 18, 4},  {toxic, 2, 1},  {toxic, 3, 2},  {toxic, 12, 3}, {toxic, 13, 4},  {toxic, 19, 4}, {toxic, 20, 5},
        {toxic, 27, 5}, {toxic, 28, 5}, {toxic, 29, 6}, {toxic, 47, 6}, {toxic, 48, 7},  {toxic, -4, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(warehouse::shown_by(c.starts, c.stock), c.k) << c.stock;
}

TEST(WarehouseDisplay, TheGatlingRowsAndSinglesFollowTheirStocks) {
    // One warehouse is used throughout, so going from 78 to 77 to 0 also proves that boxes shown
    // earlier are hidden again.
    Warehouse w;
    w.redraw("CentreGunammo", 78);
    EXPECT_EQ(w.shown("CenterGunBOX", 8), 8);
    w.redraw("CentreGunammo", 77);
    EXPECT_EQ(w.shown("CenterGunBOX", 8), 7);
    w.redraw("CentreGunammo", 0);
    EXPECT_EQ(w.shown("CenterGunBOX", 8), 0);
    // The row of four starts its second band at 3 and its third at 8, so a stock of 3 shows two
    // strikes.
    w.redraw("AirStrikeammo", 3);
    EXPECT_TRUE(w.obj("AirStrike").active_self());
    EXPECT_TRUE(w.obj("AirStrike2").active_self());
    EXPECT_FALSE(w.obj("AirStrike3").active_self());
    w.redraw("typeToxicammo", 28);
    // 28 is the last stock of the fifth band; the sixth object appears at 29.
    EXPECT_EQ(w.shown("typeToxic", 7), 5);
    w.redraw("typeNuke2ktonesammo", 1);
    EXPECT_TRUE(w.obj("NUKE2ktone").active_self());
    // Each bomb follows its own stock: one 2k nuke must not bring up the 15k one, whose stock is
    // still 0.
    EXPECT_FALSE(w.obj("NUKE15ktone").active_self());
    w.redraw("typeNuke2ktonesammo", 0);
    EXPECT_FALSE(w.obj("NUKE2ktone").active_self());
}

TEST(WarehouseDisplay, BoxesOfSevenFillInOrderAndTheBombsShowASixth) {
    struct Case {
        const char* key;
        const char* box;
        float stock;
        std::vector<int> shells;  // per box, -1 hidden; the sixth box shows 0 shells
    };
    // Boxes fill from the first: 10 is 7 + 3, and 22 is three full boxes and one shell in the
    // fourth. Beyond 35 the Valcen boxes simply stay full, while the 36th bomb brings up the sixth
    // box.
    const Case cases[] = {
        {"ValcenGunammo", "ValcenBOX", 0, {-1, -1, -1, -1, -1}},
        {"ValcenGunammo", "ValcenBOX", 1, {1, -1, -1, -1, -1}},
        {"ValcenGunammo", "ValcenBOX", 7, {7, -1, -1, -1, -1}},
        {"ValcenGunammo", "ValcenBOX", 10, {7, 3, -1, -1, -1}},
        {"ValcenGunammo", "ValcenBOX", 35, {7, 7, 7, 7, 7}},
        {"ValcenGunammo", "ValcenBOX", 90, {7, 7, 7, 7, 7}},
        {"typeBombTNTammo", "TNTBOX", 35, {7, 7, 7, 7, 7, -1}},
        {"typeBombTNTammo", "TNTBOX", 36, {7, 7, 7, 7, 7, 0}},
        {"typeBombbunkerbusterammo", "BUNKERBusterBOX", 22, {7, 7, 7, 1, -1, -1}},
        {"typeBombbunkerbusterammo", "BUNKERBusterBOX", 60, {7, 7, 7, 7, 7, 0}},
    };
    for (const Case& c : cases) {
        Warehouse w;
        w.redraw(c.key, 2);  // a box that showed fewer shells before fills again
        w.redraw(c.key, c.stock);
        // Box names count from 1 and the expected list from 0.
        for (std::size_t i = 0; i < c.shells.size(); ++i)
            EXPECT_EQ(w.shells(c.box + std::to_string(i + 1)), c.shells[i]) << c.key << " " << c.stock << " box " << i + 1;
    }
}

// CheckBox ignores a number outside its range instead of clearing or filling the box, so the four
// shells from the redraw stay. A stock of 0 is shown by hiding the box, not by passing 0 to it.
TEST(WarehouseDisplay, AShellBoxChangesNothingOutsideOneToSeven) {
    Warehouse w;
    w.redraw("ValcenGunammo", 4);
    auto* box = w.obj("ValcenBOX1").get_component<AmmoBoxControl>();
    for (float n : {0.0f, 8.0f, -1.0f}) {
        box->Shellnumber = n;
        box->CheckBox();
        EXPECT_EQ(w.shells("ValcenBOX1"), 4) << n;
    }
}

// The surplus bands start above what the boxes hold and differ by kind: the Valcen goes from 0 to
// 1 pile at 36, while TNT jumps from 0 to 4 at the same stock.
TEST(WarehouseSurplus, PilesCountEachKindsBandAndKeepTheirCountBelowTheFirst) {
    struct Case {
        const char* key;
        float stock;
        int piles;
    };
    const Case cases[] = {{"CentreGunammo", 88, 0},   {"CentreGunammo", 89, 1},   {"CentreGunammo", 1600, 4},
                          {"CentreGunammo", 1601, 5}, {"ValcenGunammo", 35, 0},   {"ValcenGunammo", 36, 1},
                          {"ValcenGunammo", 151, 5},  {"typeBombTNTammo", 35, 0}, {"typeBombTNTammo", 36, 4},
                          {"typeBombTNTammo", 51, 5}, {"typeBombbunkerbusterammo", 50, 4}};
    for (const Case& c : cases) {
        // A new warehouse for each case, since a stock below the first band leaves the earlier
        // pile count standing and would carry it into the next case.
        Warehouse w;
        w.redraw(c.key, c.stock);
        EXPECT_EQ(w.piles(), c.piles) << c.key << " " << c.stock;
    }
    Warehouse w;
    // 500 rounds lie in the band of three piles.
    w.redraw("CentreGunammo", 500);
    w.redraw("CentreGunammo", 10);  // below the first band: the count stays
    EXPECT_EQ(w.piles(), 3);
    // The kind's own count is kept as well, not just the piles on display.
    EXPECT_EQ(w.control->SurpusCountCentreGunammo, 3.0f);
}

TEST(WarehouseSurplus, ASceneWithFewerObjectsFillsThoseThereAre) {
    // Three piles and two shells per box, fewer than the stocks below call for.
    Warehouse w(3, 2);
    pf::LogCapture log;
    // These two are saved without a redraw, so the single redraw below has to pick up all three
    // kinds together.
    w.game.prefs().set_float("CentreGunammo", 5000);
    w.game.prefs().set_float("typeBombTNTammo", 60);
    w.redraw("ValcenGunammo", 500);
    EXPECT_EQ(w.piles(), 3);
    // Each of the three kinds is in its top band of 5, and 5 + 5 + 5 = 15. The total is not cut
    // down to the three piles that exist.
    EXPECT_EQ(w.control->SurpusCountTotal, 15.0f);
    // 60 bombs ask for seven shells in the first box, but two are linked, so two show.
    EXPECT_EQ(w.shells("TNTBOX1"), 2);
    EXPECT_TRUE(log.contains("GUN 0   GAT 5000   VALC 500   TNT 60   BUNKER 0   MOAB 0   NUKE2k 0"));
}

// ---- the vault
class Vault {
public:
    // Outlives the game that keeps its store here, as members are destroyed in reverse order.
    testsupport::TempDir dir{"vault"};
    pf::Game game{dir.file("prefs.sqlite")};
    pf::Object* volt = nullptr;
    GoldWarehouseControl* control = nullptr;
    std::vector<pf::Object*> boxes;

    // The gold is saved before any object exists, so the set-ups that run in the first frame
    // already read it.
    explicit Vault(float gold, int box_count = 10) {
        register_menu_types();
        game.prefs().set_float("GovernmentCredits2", gold);
        volt = game.create_object("Volt");
        for (int b = 0; b < box_count; ++b) {
            // The boxes share one name, so the tests reach them through the boxes vector, in the
            // order they were created.
            pf::Object* box = game.create_object("GOLDBOX", volt);
            game.create_object("GoldBunchMESH", box);
            for (int i = 0; i < 100; ++i) game.create_object("GoldBAR", box);
            // Added after the mesh and the hundred bars, so that the box is complete when its
            // control is set up.
            box->add_component<GoldBoxControl>();
            boxes.push_back(box);
        }
        control = volt->add_component<GoldWarehouseControl>();
        game.step_frame();  // the set-ups before the first frame
    }
    // Larger than the hundred bars a box can show, so it can't be mistaken for a bar count.
    static constexpr int kFull = 1000;
    // Per box: -1 hidden, kFull full (mesh on, no bars), else the bars shown (mesh off; below -1: mesh and bars).
    std::vector<int> shown() const {
        std::vector<int> out;
        for (pf::Object* box : boxes) {
            if (!box->active_self()) {
                out.push_back(-1);
                continue;
            }
            int bars = 0;
            bool mesh = false;
            for (pf::Object* c : box->children()) {
                // The mesh is told from the bars by its name; every other child of a box is a bar.
                if (c->name() == "GoldBunchMESH") mesh = c->active_self();
                else bars += c->active_self() ? 1 : 0;
            }
            // Mesh and bars together are a mixed state no case expects; three bars with the mesh
            // on give -4, which differs from hidden, full and every bar count.
            out.push_back(mesh ? (bars == 0 ? kFull : -1 - bars) : bars);
        }
        return out;
    }
};

TEST(VaultDisplay, GoldShowsAsFullBoxesAndOnePartBox) {
    struct Case {
        float gold;
        std::vector<int> boxes;
    };
    constexpr int F = Vault::kFull;
    const std::vector<int> h(10, -1);
    // Sets the first boxes to the given values and leaves the rest of the ten hidden.
    auto with = [&](std::vector<int> front) {
        std::vector<int> v = h;
        for (std::size_t i = 0; i < front.size(); ++i) v[i] = front[i];
        return v;
    };
    // With no gold the first box stays visible but empty. A hundred bars on their own still show
    // one by one; the first box turns to its mesh at 101, when a second box is needed. At 300 the
    // last box in use is shown full too.
    const Case cases[] = {
        {0, with({0})},
        {1, with({1})},
        {99, with({99})},
        {100, with({100})},  // a hundred bars, the mesh off
        {101, with({F, 1})},
        {250, with({F, F, 50})},
        {300, with({F, F, F})},
        {1000, std::vector<int>(10, F)},
        {1234, std::vector<int>(10, F)},  // more gold than boxes fills them all
    };
    for (const Case& c : cases) {
        Vault v(c.gold);
        EXPECT_EQ(v.shown(), c.boxes) << c.gold;
    }
}

TEST(VaultDisplay, TheFirstBoxShowsFullWhenTheVaultOpensWithAHundredOrMore) {
    Vault v(150);
    // Capturing starts after the vault's set-up, so the logged amount comes from the direct call
    // below.
    pf::LogCapture log;
    v.boxes[0]->get_component<GoldBoxControl>()->CheckFirstBox();
    EXPECT_TRUE(log.contains("GOLD AMMOUNT 150"));
    EXPECT_EQ(v.shown()[0], Vault::kFull);
    Vault few(29);
    // With 29 bars the call must leave the part box as it was, bars showing and mesh off.
    few.boxes[0]->get_component<GoldBoxControl>()->CheckFirstBox();
    EXPECT_EQ(few.shown()[0], 29);
    // 250 bars would need two full boxes and a third with 50; with two boxes, both show full and
    // nothing is drawn for the remainder.
    Vault small(250, 2);  // two boxes for 250 bars
    EXPECT_EQ(small.shown(), (std::vector<int>{Vault::kFull, Vault::kFull}));
}

}  // namespace
