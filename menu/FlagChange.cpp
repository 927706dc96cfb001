/*
 * Shows the flag number kept in the store as a mesh or a picture, picked from name lists at number
 * minus one. FlagChange is the class here that writes the number; its linked displays stay in step
 * by reading the store again, not by being handed the number. The other two classes read it once,
 * at set-up.
 */
#include "menu/FlagChange.hpp"

#include "contract/PrefKeys.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/fields/fields.hpp"
#include "platform/ui/image.hpp"

namespace {

// Registers one text field per flag: index 0 with suffix "SP" is Flag1SP, index 12 without a
// suffix is Flag13. The member pointer lets the three classes share this, and i is captured by
// value so that each reader keeps its own slot.
template <class T>
void flag_name_fields(pf::TypeBuilder<T>& t, menu::FlagNames T::*names, std::string_view suffix) {
    for (std::size_t i = 0; i < menu::kFlagCount; ++i)
        t.field("Flag" + std::to_string(i + 1) + std::string(suffix),
                [names, i](T& c, const pf::FieldValue& v, std::string& e) { return pf::read_value(v, (c.*names)[i], e); });
}

// Shows a picture on an object: its UI image, else its sprite renderer.
void show_picture(pf::Object& o, const std::string& picture) {
    // With no name for this flag, the present picture stays.
    if (picture.empty()) return;
    if (auto* image = o.get_component<pf::Image>()) image->sprite = picture;
    else if (auto* sprite = o.get_component<pf::SpriteRenderer>()) sprite->sprite = picture;
}

// The flag number stored, or 0 when it is outside 1..13 (then nothing changes).
int stored_flag(const pf::PrefStore& store) {
    const int n = prefs::read(store, keys::FlagNumber);
    return n >= 1 && n <= menu::kFlagCount ? n : 0;
}

}  // namespace

void FlagChange::describe(pf::TypeBuilder<FlagChange>& t) {
    using T = FlagChange;
    t.method("ChangeFlagImage", &T::ChangeFlagImage).method("CheckFlagImage", &T::CheckFlagImage);
    t.field("Flag", pf::field(&T::Flag))
        .field("UseSprite", pf::field(&T::UseSprite))
        .field("FlagSel1", pf::field(&T::FlagSel1))
        .field("FlagSel2", pf::field(&T::FlagSel2))
        .field("FlagSel3", pf::field(&T::FlagSel3));
    flag_name_fields(t, &T::meshes, "");
    flag_name_fields(t, &T::pictures, "SP");
}

void FlagChange::on_start() { CheckFlagImage(); }

// A stored 0 or 14 shows flag 1 here, whereas stored_flag makes the other two classes keep what
// they have.
void FlagChange::CheckFlagImage() {
    FlagNumber = menu::shown_flag(prefs::read(prefs(), keys::FlagNumber));
    pf::Object* flag = Flag.get();
    if (!flag) return;
    const auto i = static_cast<std::size_t>(FlagNumber - 1);
    if (UseSprite) {
        show_picture(*flag, pictures[i]);
    } else if (auto* mesh = flag->get_component<pf::MeshRenderer>(); mesh && !meshes[i].empty()) {
        mesh->set_mesh(meshes[i]);
    }
}

void FlagChange::ChangeFlagImage() {
    FlagNumber = FlagNumber >= menu::kFlagCount ? 1 : FlagNumber + 1;
    // The store must be written before the refresh, because each CheckFlagImage reads the number
    // from there. The linked displays are asked to check, not to change, so displays that link to
    // each other do not loop.
    prefs::write(prefs(), keys::FlagNumber, FlagNumber);
    for (const auto* sel : {&FlagSel1, &FlagSel2, &FlagSel3})
        if (pf::Object* o = sel->get())
            if (auto* other = o->get_component<FlagChange>()) other->CheckFlagImage();
    CheckFlagImage();
}

void FlagTextureChSprite::describe(pf::TypeBuilder<FlagTextureChSprite>& t) {
    flag_name_fields(t, &FlagTextureChSprite::pictures, "SP");
}

void FlagTextureChSprite::on_start() {
    FlagNumber = stored_flag(prefs());
    if (FlagNumber == 0) return;  // the editor's flag stays
    show_picture(object(), pictures[static_cast<std::size_t>(FlagNumber - 1)]);
}

void FlagTexturePlayer::describe(pf::TypeBuilder<FlagTexturePlayer>& t) {
    flag_name_fields(t, &FlagTexturePlayer::meshes, "");
}

void FlagTexturePlayer::on_start() {
    FlagNumber = stored_flag(prefs());
    if (FlagNumber == 0) return;  // the editor's flag stays
    const std::string& mesh = meshes[static_cast<std::size_t>(FlagNumber - 1)];
    if (mesh.empty()) return;
    if (auto* skinned = object().get_component<pf::SkinnedMeshRenderer>()) skinned->set_shared_mesh(mesh);
}
