#pragma once
// The laptop shop's fixed tables: the 29 stocks with their laptop texts, the packs on sale, the gold
// exchange and the loyalty gifts; and the rolling step of a shown balance.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "contract/PrefKeys.hpp"

namespace shop {

// ---- the stocks, in the order they are read and saved; the first 26 have a text on the laptop
struct StockRow {
    const prefs::FloatKey* key;
    std::string_view text;  // the laptop text that shows the stock; "" for none
};
inline constexpr std::size_t kStockCount = 29;
inline constexpr std::array<StockRow, kStockCount> kStocks{{
    {&keys::typeBombTNTammo, "typeBombTNTammotext"},
    {&keys::typeBombbunkerbusterammo, "typeBombbunkerbusterammotext"},
    {&keys::typeBombMotherOfallBombsammo, "typeBombMotherOfallBombsammotext"},
    {&keys::typeNuke2ktonesammo, "typeNuke2ktonesammoText"},
    {&keys::typeNuke15ktonesammo, "typeNuke15ktonesammoText"},
    {&keys::typeNuke1megatonesammo, "typeNuke1megatonesammoText"},
    {&keys::typeNuke100megatonesammo, "typeNuke100megatonesammoText"},
    {&keys::typeFuelbombammo, "typeFuelbombammoText"},
    {&keys::typeToxicammo, "typeToxicammoText"},
    {&keys::typeNaparmammo, "typeNaparmammoText"},
    {&keys::typeWhitephosphorusammo, "typeWhitephosphorusammoText"},
    {&keys::typeSpaceLazerammo, "typeSpaceLazerammoText"},
    {&keys::Gunammo, "GunammoText"},
    {&keys::GunammoT1, "GunammoT1Text"},
    {&keys::GunammoT2, "GunammoT2Text"},
    {&keys::GunammoT3, "GunammoT3Text"},
    {&keys::CentreGunammo, "CentreGunammoText"},
    {&keys::CentreGunammoT1, "CentreGunammoT1Text"},
    {&keys::CentreGunammoT2, "CentreGunammoT2Text"},
    {&keys::CentreGunammoT3, "CentreGunammoT3Text"},
    {&keys::ValcenGunammo, "ValcenGunammoText"},
    {&keys::ValcenGunammoT1, "ValcenGunammoT1Text"},
    {&keys::ValcenGunammoT2, "ValcenGunammoT2Text"},
    {&keys::ValcenGunammoT3, "ValcenGunammoT3Text"},
    {&keys::AirStrikeammo, "Missile1ammoT1Text"},
    {&keys::typeMissileStrikeUserGuidedammo, "Missile2ammoT2Text"},
    {&keys::MarinePT, ""},
    {&keys::EnginerPT, ""},
    {&keys::MedicPT, ""},
}};
// The index of a stock key in kStocks; kStockCount for none.
std::size_t stock_index(std::string_view key);

// ---- what the laptop sells (prices in cash). The paratrooper rows have a price and label only.
inline constexpr std::string_view kAmmoTypeLabel = "<size=50>200</size><size=30> </size>xxxxxxxxxxxx";
inline constexpr std::string_view kAAtypeLabel = "<size=50>180</size><size=30> </size>xxxxxxxxxxxx";
inline constexpr std::string_view kCannonTypeLabel = "<size=50>12</size><size=30> </size>xxxxxxxxxxxx";
inline constexpr std::string_view kParatrooperLabel = "<size=50>15</size><size=30> </size>xxxxxxxxxxxx";
inline constexpr std::string_view kTsarLabel = "<size=50>5</size><size=30> </size>Tsar Nukes";
inline constexpr std::string_view kTsarBomber = "Tu-95";  // "BOMBER#TYPE" that relabels the 100 Mt row

struct ShopRow {
    const prefs::FloatKey* stock;  // null: not for sale
    std::string_view buy;          // button operation; "" for none
    std::string_view price_field;
    float price;
    float pack;
    std::string_view label_field;
    std::string_view label;
};
inline constexpr std::size_t kShopRowCount = 29;
inline constexpr std::size_t kNuke100mtRow = 6;
inline constexpr std::array<ShopRow, kShopRowCount> kShop{{
    {&keys::typeBombTNTammo, "BuyTNTbombammo", "TNTbombsPrice", 500, 8, "TNTbombsString", "<size=50>8</size><size=30> </size>TNT BOMBs"},
    {&keys::typeBombbunkerbusterammo, "BuyBunkerBomb", "BunkerBusterPrice", 650, 8, "BunkerBusterString", "<size=50>8</size><size=30> </size>BUNKER BOMBs"},
    {&keys::typeBombMotherOfallBombsammo, "BuyMOAB", "MOABsPrice", 1650, 5, "MOABsString", "<size=50>5</size><size=30> </size>MOABs"},
    {&keys::typeNuke2ktonesammo, "BuyNUKE2K", "Nuke2ktPrice", 2800, 5, "Nuke2ktString", "<size=50>5</size><size=30> </size>Nukes 2Kt"},
    {&keys::typeNuke15ktonesammo, "BuyNUKE15K", "Nuke15ktPrice", 3100, 5, "Nuke15ktString", "<size=50>5</size><size=30> </size>Nukes 15Kt"},
    {&keys::typeNuke1megatonesammo, "BuyNUKE1MT", "Nuke1mtPrice", 3750, 5, "Nuke1mtString", "<size=50>5</size><size=30> </size>Nukes 1Mt"},
    {&keys::typeNuke100megatonesammo, "BuyNUKE100MT", "Nuke100mtPrice", 4590, 5, "Nuke100mtString", "<size=50>5</size><size=30> </size>Nukes 50M<size=18>tons</size>"},
    {&keys::typeFuelbombammo, "BuyFuelBombammo", "FuelbombPrice", 1600, 4, "FuelbombString", "<size=50>4</size><size=30> </size>FUEL BOMBs"},
    {&keys::typeToxicammo, "BuyToxicSpillammo", "ToxicBombPrice", 690, 3, "ToxicBombString", "<size=50>3</size><size=30> </size>CHEMICAL <size=20>BOMBs</size>"},
    {&keys::typeNaparmammo, "BuyNapamammo", "NaparmPrice", 650, 4, "NaparmString", "<size=50>4</size><size=30> </size>NAPALM"},
    {&keys::typeWhitephosphorusammo, "BuyWhitePhosphursammo", "WhitePhosphrusPrice", 690, 4, "WhitePhosphrusString", "<size=50>4</size><size=30> </size>WHITE <size=20>PHOSPHORUS</size>"},
    {&keys::AirStrikeammo, "BuyMissileUngided", "CruiseMissile1Price", 1590, 6, "CruiseMissile1String", "<size=50>6</size><size=30> </size>CRUISE MISSILEs"},
    {&keys::typeMissileStrikeUserGuidedammo, "BuyMissileGuided", "CruiseMissile2Price", 1990, 6, "CruiseMissile2String", "<size=50>6</size><size=30> </size>GIUDED MISSILEs"},
    {&keys::typeSpaceLazerammo, "BuySpaceWeaponammo", "IcirusPrice", 5490, 7, "IcirusString", "<size=50>7</size><size=30> </size>ICIRUS UPLINK"},
    {&keys::CentreGunammo, "BuyCentreGunammo", "CenterGunGatlingPrice", 230, 200, "CenterGunGatlingString", "<size=50>200</size><size=30> GATLING AMMO </size>"},
    {&keys::CentreGunammoT1, "BuyCentreGunammoT1", "CenterGunGatlingT1Price", 260, 200, "CenterGunGatlingT1String", kAmmoTypeLabel},
    {&keys::CentreGunammoT2, "BuyCentreGunammoT2", "CenterGunGatlingT2Price", 290, 200, "CenterGunGatlingT2String", kAmmoTypeLabel},
    {&keys::CentreGunammoT3, "BuyCentreGunammoT3", "CenterGunGatlingT3Price", 320, 200, "CenterGunGatlingT3String", kAmmoTypeLabel},
    {&keys::Gunammo, "BuyGunammo", "AAgunsPrice", 250, 180, "AAgunsString", "<size=50>180</size><size=30> AA AMMO </size>"},
    {&keys::GunammoT1, "BuyGunammoT1", "AAgunsT1Price", 280, 180, "AAgunsT1String", kAAtypeLabel},
    {&keys::GunammoT2, "BuyGunammoT2", "AAgunsT2Price", 310, 180, "AAgunsT2String", kAAtypeLabel},
    {&keys::GunammoT3, "BuyGunammoT3", "AAgunsT3Price", 340, 180, "AAgunsT3String", kAAtypeLabel},
    {&keys::ValcenGunammo, "BuyValcenGunammo", "ValconsPrice", 310, 12, "ValconsString", "<size=50>12</size><size=30> VALCUN AMMO </size>"},
    {&keys::ValcenGunammoT1, "BuyValcenGunammoT1", "ValconsT1Price", 340, 12, "ValconsT1String", kCannonTypeLabel},
    {&keys::ValcenGunammoT2, "BuyValcenGunammoT2", "ValconsT2Price", 370, 12, "ValconsT2String", kCannonTypeLabel},
    {&keys::ValcenGunammoT3, "BuyValcenGunammoT3", "ValconsT3Price", 400, 12, "ValconsT3String", kCannonTypeLabel},
    {nullptr, "", "ParatrooperMarine", 5500, 0, "ParatrooperMarineString", kParatrooperLabel},
    {nullptr, "", "ParatrooperMedic", 6600, 0, "ParatrooperMedicString", kParatrooperLabel},
    {nullptr, "", "ParatrooperEnginer", 7700, 0, "ParatrooperEnginerString", kParatrooperLabel},
}};
// The row sold by a buy operation, or null.
const ShopRow* shop_row_by_buy(std::string_view buy);
// The label of a row as the shop sets it at set-up, for the bomber read from "BOMBER#TYPE".
std::string_view shop_label(std::size_t row, std::string_view bomber_type);

// ---- the laptop's headings: an item flag and the shop row whose label and price it shows
struct HeadingRow {
    std::string_view flag;
    std::size_t row;  // into kShop
};
inline constexpr std::array<HeadingRow, 17> kHeadings{{
    {"TNTbombs", 0}, {"BunkerBuster", 1}, {"MOABs", 2}, {"Nuke2kt", 3}, {"Nuke15kt", 4}, {"Nuke1mt", 5},
    {"Nuke100mt", 6}, {"Fuelbomb", 7}, {"ToxicBomb", 8}, {"Naparm", 9}, {"WhitePhosphrus", 10},
    {"CruiseMissile1", 11}, {"CruiseMissile2", 12}, {"Icirus", 13}, {"CenterGunGatling", 14}, {"AAguns", 18},
    {"Valcons", 22},
}};
// The price line under a heading.
std::string price_line(float price);

// ---- gold for cash
struct ExchangeRow {
    std::string_view operation;
    float needs;  // gold at least
    float gold;   // taken
    float cash;   // given
};
inline constexpr std::array<ExchangeRow, 3> kExchanges{{
    {"Sell200Gold", 200, 200, 8959},
    {"Sell400Gold", 100, 100, 8259},  // takes 100 gold, as the button always has
    {"Sell3Gold", 3, 3, 139},
}};

// ---- loyalty gifts by the "LoyaltyCount" read; the count is stored as read + 1
struct StockAdd {
    const prefs::FloatKey* key;
    float amount;
};
struct GiftRow {
    int count;  // "LoyaltyCount" that gives it
    float gold;
    float cash;
    std::array<StockAdd, 11> stocks;  // ends at the first empty key
    bool help_arrow;
};
inline constexpr std::array<GiftRow, 13> kGifts{{
    {0, 32, 599,
     {{{&keys::typeBombTNTammo, 10}, {&keys::typeBombMotherOfallBombsammo, 1}, {&keys::Gunammo, 800}, {&keys::GunammoT1, 250},
       {&keys::GunammoT2, 250}, {&keys::GunammoT3, 650}, {&keys::CentreGunammo, 800}, {&keys::CentreGunammoT1, 250},
       {&keys::CentreGunammoT2, 210}, {&keys::CentreGunammoT3, 650}, {&keys::ValcenGunammo, 5}}},
     true},
    {2, 3, 51, {{{&keys::typeBombTNTammo, 6}, {&keys::Gunammo, 99}}}, true},
    {4, 3, 100, {{{&keys::typeBombTNTammo, 2}, {&keys::typeFuelbombammo, 2}, {&keys::typeNuke2ktonesammo, 1}, {&keys::Gunammo, 99}}}, false},
    {6, 3, 200,
     {{{&keys::typeBombTNTammo, 4}, {&keys::typeFuelbombammo, 1}, {&keys::typeBombbunkerbusterammo, 10},
       {&keys::typeBombMotherOfallBombsammo, 1}, {&keys::AirStrikeammo, 1}, {&keys::typeMissileStrikeUserGuidedammo, 1}, {&keys::Gunammo, 99}}},
     false},
    {8, 3, 200, {{{&keys::typeBombTNTammo, 5}, {&keys::Gunammo, 99}}}, false},
    {10, 0, 200, {{{&keys::typeNuke15ktonesammo, 1}, {&keys::Gunammo, 99}}}, false},
    {12, 0, 200, {{{&keys::typeNuke2ktonesammo, 1}, {&keys::typeNuke1megatonesammo, 1}, {&keys::Gunammo, 99}}}, false},
    {14, 0, 200, {{{&keys::typeNuke100megatonesammo, 1}, {&keys::typeSpaceLazerammo, 1}, {&keys::Gunammo, 99}}}, false},
    {16, 0, 200, {{{&keys::Gunammo, 199}}}, false},
    {18, 0, 200, {{{&keys::typeNuke1megatonesammo, 1}, {&keys::Gunammo, 99}}}, false},
    {20, 0, 50, {{{&keys::GunammoT3, 250}, {&keys::Gunammo, 99}}}, false},
    {30, 0, 50, {{{&keys::GunammoT3, 250}, {&keys::Gunammo, 99}}}, false},
    {50, 18, 200, {{{&keys::typeNuke100megatonesammo, 1}, {&keys::GunammoT3, 350}}}, false},
}};
// The gift for a "LoyaltyCount" read, or null.
const GiftRow* gift_for(int loyalty_count);

// ---- set-up top-up of the 50-calibre rounds
inline constexpr float kGunammoLow = 49;    // at or below this ...
inline constexpr float kGunammoTopUp = 59;  // ... the set-up adds this

// ---- cash a captured bank earns per flight
inline constexpr float kBankEarning = 50;

// ---- a shown balance rolling toward its true value, one physics step
inline constexpr std::int64_t kRollDivisor = 70;
struct Roll {
    double shown;
    double truth;
    bool running;  // the counter keeps rolling
};
// Integer arithmetic in 64 bits, clamped at its ends, NaN read as 0; the shown value never goes below 0.
Roll roll_step(double shown, double truth);
// The step of a shown value toward a target: (trunc a - trunc b) / divisor + 1, the quotient truncated
// toward zero, in clamped 64-bit integers (NaN read as 0).
std::int64_t count_step(double a, double b, std::int64_t divisor);

// A balance or stock as the laptop shows it: plain decimal digits, never an exponent.
std::string plain_number(double value);

}  // namespace shop
