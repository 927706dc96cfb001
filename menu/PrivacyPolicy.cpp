/*
 * Returns a view of a build-time string literal, valid for the whole run.
 */
#include "menu/PrivacyPolicy.hpp"

#ifndef PAYLOAD_PRIVACY_URL
#define PAYLOAD_PRIVACY_URL "https://payload.example/privacy"
#endif

namespace menu {
std::string_view privacy_policy_url() { return PAYLOAD_PRIVACY_URL; }
}  // namespace menu
