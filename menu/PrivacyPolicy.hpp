#pragma once
// The privacy-policy page the office opens: an https address set when the game is built
// (-DPAYLOAD_PRIVACY_URL=...).
#include <string_view>

namespace menu {
std::string_view privacy_policy_url();
}  // namespace menu
