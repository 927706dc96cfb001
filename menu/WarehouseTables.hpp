#pragma once
// The warehouse and vault bands: how many boxes, items and surplus piles a stock shows.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace warehouse {

// The number of band starts at or below `stock`: the first k items show.
std::size_t shown_by(std::span<const float> starts, float stock);

// Gatling boxes (eight): 1..11 one box, then one more every 11 rounds, 78 and more all eight.
inline constexpr std::array<float, 8> kGatlingBoxes{1, 12, 23, 34, 45, 56, 67, 78};
// Rows of four.
inline constexpr std::array<float, 4> kRowOfFour{1, 3, 8, 18};
// Toxic bombs (seven); 28 shows five like 20..27.
inline constexpr std::array<float, 7> kToxic{1, 3, 8, 13, 20, 29, 48};

// Boxes of seven shells (cannon, TNT, bunker busters): five boxes, and for the bombs a sixth without
// shells from 36.
inline constexpr float kShellsPerBox = 7;
inline constexpr std::size_t kShellBoxes = 5;
inline constexpr float kSixthBoxFrom = 36;
struct BoxFill {
    std::size_t boxes;     // boxes shown
    float last_shells;     // shells of the last shown box (the others are full); 0 for none
    bool sixth;            // the shell-less sixth box shows (TNT and bunker busters only)
};
BoxFill boxes_of_seven(float stock, bool has_sixth);

// Surplus piles per kind: the band reached (1..5); a stock below the first band keeps the last count.
inline constexpr std::array<float, 5> kGatlingSurplus{89, 201, 401, 801, 1601};
inline constexpr std::array<float, 5> kCannonSurplus{36, 51, 71, 101, 151};
struct BombSurplus {
    float from;
    float count;
};
inline constexpr std::array<BombSurplus, 2> kBombSurplus{{{36, 4}, {51, 5}}};  // TNT and bunker busters
float surplus_count(std::span<const float> starts, float stock, float kept);
float bomb_surplus_count(float stock, float kept);

// The vault: a hundred bars a box.
inline constexpr float kBarsPerBox = 100;

}  // namespace warehouse
