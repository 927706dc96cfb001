/*
 * Turns a stock figure into what the warehouse shows of it. The functions keep no state: band
 * starts and the last count come in as arguments, so the caller must hold on to the previous
 * surplus count and pass it back as `kept`.
 */
#include "menu/WarehouseTables.hpp"

#include <algorithm>
#include <cmath>

namespace warehouse {

std::size_t shown_by(std::span<const float> starts, float stock) {
    // Counts rather than searches, so the order of `starts` does not matter: stock 20 against
    // kGatlingBoxes passes 1 and 12 and gives 2.
    std::size_t k = 0;
    for (float s : starts)
        if (stock >= s) ++k;
    return k;
}

BoxFill boxes_of_seven(float stock, bool has_sixth) {
    // Written as a negated test so that a NaN stock also shows nothing.
    if (!(stock >= 1)) return {0, 0, false};
    if (stock >= kSixthBoxFrom) return {kShellBoxes, kShellsPerBox, has_sixth};
    const float boxes = std::ceil(stock / kShellsPerBox);
    // A fractional stock between 35 and 36 rounds up to 6 boxes; the clamp holds it at five.
    const auto n = static_cast<std::size_t>(std::clamp(boxes, 1.0f, static_cast<float>(kShellBoxes)));
    // The boxes before the last are full: 15 shells need 3 boxes, and 15 - 7 * 2 leaves 1 in the
    // last.
    return {n, stock - kShellsPerBox * static_cast<float>(n - 1), false};
}

float surplus_count(std::span<const float> starts, float stock, float kept) {
    const std::size_t band = shown_by(starts, stock);
    return band == 0 ? kept : static_cast<float>(band);
}

float bomb_surplus_count(float stock, float kept) {
    float count = kept;
    // The last band reached wins, so kBombSurplus must stay in rising order: 40 gives 4, 60 gives
    // 5.
    for (const BombSurplus& b : kBombSurplus)
        if (stock >= b.from) count = b.count;
    return count;
}

}  // namespace warehouse
