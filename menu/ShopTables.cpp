/*
 * Looks up rows in the shop's fixed tables and does the number work behind the laptop's texts. The
 * lookups scan in table order and report a miss as null or kStockCount, which callers must check.
 * roll_step uses count_step to size each move of a shown balance, and plain_number turns the
 * result into text.
 */
#include "menu/ShopTables.hpp"

#include <cmath>
#include <limits>

#include "platform/core/numfmt.hpp"
#include "platform/core/saturate.hpp"

namespace shop {

std::size_t stock_index(std::string_view key) {
    for (std::size_t i = 0; i < kStocks.size(); ++i)
        if (kStocks[i].key->name == key) return i;
    return kStockCount;
}

const ShopRow* shop_row_by_buy(std::string_view buy) {
    // Rows that are not for sale have an empty buy name and would match an empty request.
    if (buy.empty()) return nullptr;
    for (const ShopRow& r : kShop)
        if (r.buy == buy) return &r;
    return nullptr;
}

std::string_view shop_label(std::size_t row, std::string_view bomber_type) {
    if (row == kNuke100mtRow && bomber_type == kTsarBomber) return kTsarLabel;
    return kShop[row].label;
}

std::string price_line(float price) { return "<b><size=25>" + plain_number(price) + "</size></b> IN CASH"; }

const GiftRow* gift_for(int loyalty_count) {
    for (const GiftRow& g : kGifts)
        if (g.count == loyalty_count) return &g;
    return nullptr;
}

namespace {
double finite_or_zero(double v) { return std::isnan(v) ? 0.0 : v; }
double clamp_to_int64(double v) {
    constexpr double top = static_cast<double>(std::numeric_limits<std::int64_t>::max());
    return v > top ? top : (v < -top ? -top : v);
}
}  // namespace

// The added 1 keeps small gaps moving: a gap of 599 gives 599 / 70 + 1 = 9, and a gap of 69 gives
// 1.
std::int64_t count_step(double a, double b, std::int64_t divisor) {
    const std::int64_t d = pf::saturating_sub(pf::to_int64_clamped(finite_or_zero(a)), pf::to_int64_clamped(finite_or_zero(b)));
    return pf::saturating_add<std::int64_t>(d / divisor, 1);
}

Roll roll_step(double shown, double truth) {
    double s = clamp_to_int64(finite_or_zero(shown));
    double t = clamp_to_int64(finite_or_zero(truth));
    if (s < t) s = clamp_to_int64(s + static_cast<double>(count_step(t, s, kRollDivisor)));
    if (t < s) s = clamp_to_int64(s - static_cast<double>(count_step(s, t, kRollDivisor)));
    Roll r{s, t, true};
    // Only a shown value of 0 or less stops the counter; at a positive balance it stays running,
    // with the value at rest once it equals the truth.
    if (r.shown <= 0) {
        r.running = false;
        r.shown = 0;
    }
    if (r.truth < 0) r.truth = 0;
    return r;
}

std::string plain_number(double value) {
    value = finite_or_zero(value);
    // From ten million up the fraction is dropped, so large values are formatted as integers too.
    if (value == std::trunc(value) || std::fabs(value) >= 1e7) return pf::format_number(pf::to_int64_clamped(value));
    return pf::format_number(value);
}

}  // namespace shop
