/*
 * Shows the stored player name as the field's placeholder and stores a new one when an edit ends.
 * CheckName connects two field events by method name: a change sets edited_, and the end of
 * editing stores the text only if that flag is set.
 */
#include "menu/EnterName.hpp"

#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "menu/MenuControlmain.hpp"
#include "menu/MenuLinks.hpp"
#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"

void EnterName::describe(pf::TypeBuilder<EnterName>& t) {
    using T = EnterName;
    // The last two names are the strings CheckName hands to the field's events; change both places
    // together.
    t.method("CheckName", &T::CheckName).method("ValueChangeCheck", &T::ValueChangeCheck).method("NameEdited", &T::NameEdited);
    t.field("Playername35", pf::field(&T::Playername35)).field("TableControl", pf::field(&T::TableControl));
}

void EnterName::on_start() {
    game().set_time_scale(1.0);
    CheckName();
}

void EnterName::CheckName() {
    username = prefs::read(prefs(), keys::Player_name);
    pf::Object* placeholder = find(obj::Placeholder);
    pf::Text* shown = placeholder ? placeholder->get_component<pf::Text>() : nullptr;
    menu::set_plain_text(shown, username.empty() ? kNoNamePlaceholder : std::string_view(username));
    if (pf::Object* typed = find(obj::PlayerName))
        if (auto* t = typed->get_component<pf::Text>()) t->rich_text = false;
    pf::InputField* field = Playername35.get();
    // CheckName can run more than once; without listening_ each run would add both handlers again.
    if (field && !listening_) {
        field->on_end_edit.add(*this, "ValueChangeCheck");
        field->on_value_changed.add(*this, "NameEdited");
        listening_ = true;
    }
}

void EnterName::NameEdited() { edited_ = true; }

void EnterName::ValueChangeCheck() {
    // An edit that left the field as it was keeps the stored name (the field starts empty, with the
    // stored name as its placeholder).
    pf::InputField* field = Playername35.get();
    if (!field || !edited_) return;
    edited_ = false;
    username = field->text();
    // Stored before the menu is told, so a read of the store during that update gives the new
    // name. An emptied field stores an empty name, for which CheckName shows kNoNamePlaceholder.
    prefs::write(prefs(), keys::Player_name, username);
    if (pf::Object* table = TableControl.get())
        if (auto* control = table->get_component<MenuControlmain>()) control->PlayerNameUpdate();
}
