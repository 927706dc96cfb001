/*
 * Wraps the menu's optional links so that callers need no null checks of their own. show and play
 * report an empty link through missing, while set_bool, set_plain_text, tap_ray and play_one do
 * nothing or return null in silence. The remaining helper cuts a text into characters.
 */
#include "menu/MenuLinks.hpp"

#include <string>

#include "platform/anim/animator.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"

namespace menu {

namespace {
// The log key joins owner and link, so each missing link gets its own single entry.
void missing(std::string_view owner, std::string_view link_name) {
    const std::string kind = std::string(owner) + ":" + std::string(link_name);
    pf::log_once(kind, std::string(owner) + ": " + std::string(link_name) + " is not linked; that step is skipped");
}
}  // namespace

bool show(const pf::Handle<pf::Object>& link, bool on, std::string_view owner, std::string_view link_name) {
    pf::Object* o = link.get();
    if (!o) {
        missing(owner, link_name);
        return false;
    }
    o->set_active(on);
    return true;
}

void set_bool(pf::Animator* anim, std::string_view parameter, bool value) {
    if (anim) anim->set_bool(parameter, value);
}

void play(const pf::Handle<pf::Object>& link, std::string_view state, std::string_view owner, std::string_view link_name) {
    pf::Object* o = link.get();
    // A linked object without an animator counts as a missing link too.
    pf::Animator* anim = o ? o->get_component<pf::Animator>() : nullptr;
    if (!anim) {
        missing(owner, link_name);
        return;
    }
    anim->play(state);
}

void set_plain_text(pf::Text* text, std::string_view value) {
    if (!text) return;
    text->rich_text = false;
    text->text = std::string(value);
}

std::vector<std::string> letters(const std::string& text) {
    std::vector<std::string> out;
    const std::size_t n = pf::utf8_length(text);
    out.reserve(n);
    std::size_t at = 0;
    // Each round takes the prefix of i code points and keeps what it adds, so a character of
    // several bytes is never split: "aé" has prefixes of 1 and 3 bytes and gives "a" and "é".
    for (std::size_t i = 1; i <= n; ++i) {
        const std::size_t end = pf::utf8_prefix(text, i).size();
        out.push_back(text.substr(at, end - at));
        at = end;
    }
    return out;
}

pf::Object* tap_ray(const pf::Handle<pf::Object>& cam, const pf::Vec2& screen_point, std::uint32_t mask) {
    pf::Object* cam_object = cam.get();
    const pf::Camera* camera = cam_object ? cam_object->get_component<pf::Camera>() : nullptr;
    if (!camera) return nullptr;
    const pf::Ray ray = camera->screen_point_to_ray(screen_point);
    pf::RaycastHit hit;
    if (!cam_object->game().system<pf::Physics>().raycast(ray.origin, ray.direction, kTapRayLength, mask, hit)) return nullptr;
    return hit.object();
}

void play_one(pf::Game& game, const std::vector<const pf::AudioClip*>& clips, const pf::Vec3& at, float volume) {
    // The first test covers an empty list, the second a list entry that is itself null.
    if (const pf::AudioClip* const* clip = game.random().pick(clips); clip && *clip)
        pf::play_clip_at_point(game, *clip, at, volume);
}

}  // namespace menu
