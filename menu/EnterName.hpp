#pragma once
// The player's name field on the laptop. The placeholder shows the stored name (or
// "........Enter Name"); when an edit that changed the field ends, its text is stored exactly as typed
// and the menu's title line is rewritten. Names are shown as plain text wherever they appear.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

namespace pf {
class InputField;
}  // namespace pf

class EnterName : public pf::Component {
public:
    static constexpr std::string_view kNoNamePlaceholder = "........Enter Name";

    std::string username = "ENTER NAME...";
    std::string Blank;
    pf::Handle<pf::InputField> Playername35;  // the name field
    pf::Handle<pf::Object> TableControl;      // carries MenuControlmain

    static void describe(pf::TypeBuilder<EnterName>& t);

    void on_start() override;
    void CheckName();
    void ValueChangeCheck();  // editing of the field ended
    void NameEdited();        // the field's text changed

private:
    bool listening_ = false;
    bool edited_ = false;
};
