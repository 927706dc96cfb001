/*
 * Looks up rows of the menu's fixed tables by a linear scan, where the first match wins and no
 * match gives an empty optional.
 */
#include "menu/MenuTables.hpp"

namespace menu {

std::optional<Page> page_to_reopen(float n) {
    if (n == 0.0f || n == 1.0f) return Page::Training;
    // The comparison is exact, so a stored 2.5 matches no page.
    for (const PageRow& row : kPages)
        if (row.page != Page::Intro && row.page != Page::Training && static_cast<float>(row.level->file_page) == n)
            return row.page;
    return std::nullopt;
}

std::optional<TapAction> tap_action(std::string_view tag) {
    for (const TapRow& row : kTaps)
        if (row.tag == tag) return row.action;
    return std::nullopt;
}

std::optional<std::size_t> goal_profile(std::string_view goal) {
    for (std::size_t i = 0; i < kGoals.size(); ++i)
        if (kGoals[i].goal == goal) return i;
    return std::nullopt;
}

}  // namespace menu
