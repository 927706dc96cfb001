/*
 * Types messages into on-screen texts as timed routines and swaps the picture of the crate icon.
 * Guarded operations test a channel flag and drop the call when it is false; then Start hands
 * PlaceHolderText to Typewrite, which holds the flag false while it types. Found and ClearCopy
 * instead stop the running routines and raise both flags before they start their own. The tables
 * at the top tie channels, texts and pictures to members, so one routine serves all three
 * channels.
 */
#include "level/TextPopUp.hpp"

#include <string>

#include "level/Typewriter.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/fields/fields.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace {

constexpr double kTypingPause = 0.05;  // per character, every channel
constexpr double kHoldDelay = 1.0;     // after typing, before the fixed 2 s of full view
constexpr double kHoldMore = 2.0;
constexpr float kShownAlpha = 0.8f;
constexpr double kFadeInSeconds = 0.1;
constexpr double kFadeOutSeconds = 1.0;
// Counted from the start of the fade-out, so the 1 s fade is over 2 s before the crate icon is
// hidden. A 20-character tiny message types for 1 s, holds for 3 s and loses its icon about 7 s
// after it began.
constexpr double kAfterFade = 3.0;

// Clearing: a single blank typed fast into every text, then a short hold and the fade.
constexpr double kClearPause = 0.001;
constexpr double kClearHold = 0.1;
constexpr double kClearAfterFade = 0.1;

struct ChannelDef {
    std::array<PopupText, 2> texts;
    // How many entries of texts are in use. The tiny row repeats Tini as a filler, and looping
    // over both slots would append each character twice.
    std::size_t text_count;
    bool TextPopUp::*flag;  // false while the channel types
    bool hides_icon;        // the tiny channel hides the crate icon when its message is done
};

// Rows follow the order of TextPopUp::Channel, because def() uses the enum value as the index. Big
// and Tiny share ShowText1, so a headline being typed also blocks INFOammoCreate, and a crate
// message being typed blocks TargetDestroyed and INFOcubeDisplay.
constexpr ChannelDef kChannels[] = {
    {{PopupText::Small, PopupText::Smallside}, 2, &TextPopUp::ShowText, false},
    {{PopupText::Big, PopupText::Bigside}, 2, &TextPopUp::ShowText1, false},
    {{PopupText::Tini, PopupText::Tini}, 1, &TextPopUp::ShowText1, true},
};

// The link of each text, with its field name for the log.
struct TextLink {
    pf::Handle<pf::Object> TextPopUp::*link;
    std::string_view field;
};
// Rows follow the order of PopupText, which text() uses as the index. The assert below checks the
// number of rows, not their order, so a new text must go in the same place in both.
constexpr TextLink kTextLinks[] = {
    {&TextPopUp::TextPopUpSmall, "TextPopUpSmall"},
    {&TextPopUp::TextPopUpSmallside, "TextPopUpSmallside"},
    {&TextPopUp::TextPopUpBig, "TextPopUpBig"},
    {&TextPopUp::TextPopUpBigside, "TextPopUpBigside"},
    {&TextPopUp::TextPopUpTini, "TextPopUpTini"},
};
static_assert(std::size(kTextLinks) == kPopupTextCount);

// describe() registers the picture fields from this table, so a new crate picture needs a row here
// as well as its member.
constexpr TextPopUp::PictureField kPictureFields[] = {
    {&TextPopUp::CrateGold, "CrateGold"},
    {&TextPopUp::CrateMoney, "CrateMoney"},
    {&TextPopUp::CrateEmpty, "CrateEmpty"},
    {&TextPopUp::CrateRedCross, "CrateRedCross"},
    {&TextPopUp::CrateRubberDucks, "CrateRubberDucks"},
    {&TextPopUp::CrateSoccerBalls, "CrateSoccerBalls"},
    {&TextPopUp::CrateWaterMelons, "CrateWaterMelons"},
    {&TextPopUp::CrateToxicWaste, "CrateToxicWaste"},
    {&TextPopUp::CrateCruiseMis, "CrateCruiseMis"},
    {&TextPopUp::CrateCruiseMisG, "CrateCruiseMisG"},
    {&TextPopUp::CrateFuelBom, "CrateFuelBom"},
    {&TextPopUp::CrateMOAB, "CrateMOAB"},
    {&TextPopUp::CrateTOXIC, "CrateTOXIC"},
    {&TextPopUp::CrateGatling, "CrateGatling"},
    {&TextPopUp::CrateVelcon, "CrateVelcon"},
    {&TextPopUp::CrateBombs, "CrateBombs"},
    {&TextPopUp::CrateBBuster, "CrateBBuster"},
};

// Empties a text, makes it transparent and fades it in. Message texts stay plain: markup inside a
// message (a player's name, say) is shown exactly as typed.
void restart(pf::Text& t, float shown_alpha, double fade_in) {
    t.rich_text = false;
    t.text.clear();
    t.set_alpha(0.0f);
    t.cross_fade_alpha(shown_alpha, fade_in, false);
}

const ChannelDef& def(TextPopUp::Channel c) { return kChannels[static_cast<std::size_t>(c)]; }

constexpr std::array<PopupText, kPopupTextCount> kAllTexts{
    PopupText::Small, PopupText::Smallside, PopupText::Big, PopupText::Bigside, PopupText::Tini};

// Searched from the top by INFOammoCreateImage, which stops at the first match. Several wordings
// share CrateEmpty; a text that differs by one space matches no row and gets no icon.
constexpr TextPopUp::CrateTextPicture kCrateTextPictures[] = {
    {"CRATE EMPTY", &TextPopUp::CrateEmpty},
    {"EMPTY CRATE", &TextPopUp::CrateEmpty},
    {"NOTHING IN CRATE", &TextPopUp::CrateEmpty},
    {"EMPTY CRATE SIR", &TextPopUp::CrateEmpty},
    {"SIR! CRATE EMPTY", &TextPopUp::CrateEmpty},
    {"NOTHING OF USE IN CRATE", &TextPopUp::CrateEmpty},
    {"RED CROSS SUPPLIES", &TextPopUp::CrateRedCross},
    {"RUBBER DUCKS IN CRATE", &TextPopUp::CrateRubberDucks},
    {"SOCCER BALLS IN CRATE", &TextPopUp::CrateSoccerBalls},
    {"WATERMELONS", &TextPopUp::CrateWaterMelons},
    {"TOXIC WASTE IN CRATE", &TextPopUp::CrateToxicWaste},
};

}  // namespace

std::span<const TextPopUp::PictureField> TextPopUp::picture_fields() { return kPictureFields; }

void TextPopUp::describe(pf::TypeBuilder<TextPopUp>& t) {
    t.method("BuildingCaptured", &TextPopUp::BuildingCaptured)
        .method("RandomSubtext", &TextPopUp::RandomSubtext)
        .method("SubTextCopy", &TextPopUp::SubTextCopy)
        .method("TargetDestroyed", &TextPopUp::TargetDestroyed)
        .method("INFOcubeDisplay", &TextPopUp::INFOcubeDisplay)
        .method("INFOammoCreate", &TextPopUp::INFOammoCreate)
        .method("INFOammoCreateImage", &TextPopUp::INFOammoCreateImage)
        .method("GoldFound", &TextPopUp::GoldFound)
        .method("MoneyFound", &TextPopUp::MoneyFound)
        .method("MOABFound", &TextPopUp::MOABFound)
        .method("BBusterFound", &TextPopUp::BBusterFound)
        .method("FuelBFound", &TextPopUp::FuelBFound)
        .method("BombTNTFound", &TextPopUp::BombTNTFound)
        .method("ToxicFound", &TextPopUp::ToxicFound)
        .method("GatlingFound", &TextPopUp::GatlingFound)
        .method("VelconFound", &TextPopUp::VelconFound)
        .method("MissileFound", &TextPopUp::MissileFound)
        .method("MissileGidedFound", &TextPopUp::MissileGidedFound)
        .method("ClearCopy", &TextPopUp::ClearCopy);
    t.field("ShowText", pf::field(&TextPopUp::ShowText))
        .field("ShowText1", pf::field(&TextPopUp::ShowText1))
        .field("PlaceHolderText", pf::field(&TextPopUp::PlaceHolderText));
    for (const TextLink& l : kTextLinks) t.field(l.field, pf::field(l.link));
    t.field("BOXpicUpIcon", pf::field(&TextPopUp::BOXpicUpIcon));
    for (const PictureField& p : kPictureFields) t.field(p.field, pf::field(p.picture));
}

// Resolves link, object and component afresh on each call, so a routine that resumes after a wait
// does not use a pointer obtained before it.
pf::Text* TextPopUp::text(PopupText which) const {
    const TextLink& l = kTextLinks[static_cast<std::size_t>(which)];
    pf::Object* o = (this->*l.link).get();
    pf::Text* t = o ? o->get_component<pf::Text>() : nullptr;
    if (!t) missing("text linked as " + std::string(l.field));
    return t;
}

void TextPopUp::on_create() {
    HideIcon();
    for (PopupText w : kAllTexts) {
        if (pf::Text* t = text(w)) {
            t->rich_text = false;
            t->text.clear();
        }
    }
}

void TextPopUp::on_enable() { HideIcon(); }

void TextPopUp::HideIcon() {
    if (pf::Object* icon = BOXpicUpIcon.get())
        icon->set_active(false);
    else
        missing("crate icon (BOXpicUpIcon)");
}

void TextPopUp::ShowIcon(const Picture& picture) {
    if (pf::Object* icon = BOXpicUpIcon.get()) {
        // The sprite is set before the icon is activated, so the previous picture does not show up
        // first.
        if (pf::Image* image = icon->get_component<pf::Image>())
            image->sprite = picture;
        else
            missing("image of the crate icon");
        icon->set_active(true);
    } else
        missing("crate icon (BOXpicUpIcon)");
}

// The routine takes the message by value: a caller may overwrite PlaceHolderText for another
// channel while this message is still being typed.
void TextPopUp::Start(Channel channel) { start_routine(Typewrite(channel, PlaceHolderText)); }

// ---- small channel

void TextPopUp::BuildingCaptured() {
    if (ShowText) Start(Channel::Small);
}

void TextPopUp::RandomSubtext() {
    if (ShowText) Start(Channel::Small);
}

void TextPopUp::SubTextCopy() {
    if (ShowText) Start(Channel::Small);
}

// ---- big channel

void TextPopUp::TargetDestroyed() {
    if (!ShowText1) return;
    pf::log_info("RUN TEXT");
    Start(Channel::Big);
}

void TextPopUp::INFOcubeDisplay() {
    if (ShowText1) Start(Channel::Big);
}

// ---- tiny channel

void TextPopUp::INFOammoCreate() {
    // Leaves the icon as it is at the start, though the routine still hides it at its end, as for
    // any tiny message.
    if (ShowText1) Start(Channel::Tiny);
}

void TextPopUp::INFOammoCreateImage() {
    // Hidden first, so that a text without a row in the table does not keep the picture of an
    // earlier find.
    HideIcon();
    for (const CrateTextPicture& row : kCrateTextPictures) {
        if (row.text == PlaceHolderText) {
            ShowIcon(this->*row.picture);
            break;
        }
    }
    Start(Channel::Tiny);
}

// Shared path of the find operations; the argument names the member that holds the picture.
// Stopping the routines matters for the icon too: an earlier crate message still waiting out its
// fade would otherwise reach its HideIcon and remove the new picture.
void TextPopUp::Found(Picture TextPopUp::*picture) {
    HideIcon();
    // The stopped routines never reach their end, so the small and big channels are freed here.
    stop_all_routines();
    ShowText = true;
    ShowText1 = true;
    Start(Channel::Tiny);
    ShowIcon(this->*picture);
}

void TextPopUp::GoldFound() { Found(&TextPopUp::CrateGold); }
void TextPopUp::MoneyFound() { Found(&TextPopUp::CrateMoney); }
void TextPopUp::MOABFound() { Found(&TextPopUp::CrateMOAB); }
void TextPopUp::BBusterFound() { Found(&TextPopUp::CrateBBuster); }
void TextPopUp::FuelBFound() { Found(&TextPopUp::CrateFuelBom); }
void TextPopUp::BombTNTFound() { Found(&TextPopUp::CrateBombs); }
void TextPopUp::ToxicFound() { Found(&TextPopUp::CrateTOXIC); }
void TextPopUp::GatlingFound() { Found(&TextPopUp::CrateGatling); }
void TextPopUp::VelconFound() { Found(&TextPopUp::CrateVelcon); }
void TextPopUp::MissileFound() { Found(&TextPopUp::CrateCruiseMis); }
void TextPopUp::MissileGidedFound() { Found(&TextPopUp::CrateCruiseMisG); }

// ---- clearing

void TextPopUp::ClearCopy() {
    stop_all_routines();
    ShowText = true;
    ShowText1 = true;
    start_routine(Clearing());
}

// ---- routines

pf::Routine TextPopUp::Typewrite(Channel channel, std::string message) {
    // The definition and the span refer to the constant table, so they stay valid across the
    // waits. The message lives in the routine's own frame, and the views from chars() point into
    // it.
    const ChannelDef& d = def(channel);
    const std::span<const PopupText> texts(d.texts.data(), d.text_count);
    this->*d.flag = false;
    for (PopupText w : texts)
        if (pf::Text* t = text(w)) restart(*t, kShownAlpha, kFadeInSeconds);
    for (std::string_view c : typewriter::chars(message)) {
        for (PopupText w : texts)
            if (pf::Text* t = text(w)) t->text.append(c);
        co_await pf::wait(kTypingPause);
    }
    // An empty message skips the loop and gets here without a typing pause, so the texts are just
    // emptied and the channel is free again.
    this->*d.flag = true;
    co_await pf::wait(kHoldDelay);
    co_await pf::wait(kHoldMore);
    for (PopupText w : texts)
        if (pf::Text* t = text(w)) t->cross_fade_alpha(0.0f, kFadeOutSeconds, false);
    co_await pf::wait(kAfterFade);
    if (d.hides_icon) HideIcon();
}

pf::Routine TextPopUp::Clearing() {
    ShowText = false;
    ShowText1 = false;
    for (PopupText w : kAllTexts)
        if (pf::Text* t = text(w)) restart(*t, kShownAlpha, kFadeInSeconds);
    for (std::string_view c : typewriter::chars(" ")) {
        for (PopupText w : kAllTexts)
            if (pf::Text* t = text(w)) t->text.append(c);
        co_await pf::wait(kClearPause);
    }
    // The flags were false for just the single 0.001 s pause, so guarded calls are accepted again
    // while the blank is still held and faded.
    ShowText = true;
    ShowText1 = true;
    co_await pf::wait(kClearHold);
    for (PopupText w : kAllTexts)
        if (pf::Text* t = text(w)) t->cross_fade_alpha(0.0f, kFadeOutSeconds, false);
    co_await pf::wait(kClearAfterFade);
}
