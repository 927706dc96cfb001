#pragma once
// The message service of the main view, on "BOMBERPLANE". Three typewriter channels: small (mission
// sub-texts, info texts, instructions, captures), big (headlines) and tiny (crate finds, with a
// crate icon). A caller sets PlaceHolderText and then calls one channel operation. A channel that is
// still typing ignores further calls; once typing ends it is free again while the message holds on
// screen and fades by itself.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"

namespace pf {
class Text;
class Image;
}  // namespace pf

// The five texts of the service.
enum class PopupText : std::uint8_t { Small, Smallside, Big, Bigside, Tini, Count };
inline constexpr std::size_t kPopupTextCount = static_cast<std::size_t>(PopupText::Count);

class TextPopUp : public pf::Component {
public:
    // Pictures of the crate icon (sprite names).
    using Picture = std::string;

    bool ShowText = true;   // the small channel is free
    bool ShowText1 = true;  // the big channel is free; the tiny channel holds it while typing
    std::string PlaceHolderText;

    // The two texts of the small channel (both always receive the same letters), the two of the
    // big channel, the tiny channel's text, and the crate icon beside it.
    pf::Handle<pf::Object> TextPopUpSmall, TextPopUpSmallside;
    pf::Handle<pf::Object> TextPopUpBig, TextPopUpBigside;
    pf::Handle<pf::Object> TextPopUpTini;
    pf::Handle<pf::Object> BOXpicUpIcon;

    Picture CrateGold, CrateMoney, CrateEmpty, CrateRedCross, CrateRubberDucks, CrateSoccerBalls,
        CrateWaterMelons, CrateToxicWaste, CrateCruiseMis, CrateCruiseMisG, CrateFuelBom, CrateMOAB,
        CrateTOXIC, CrateGatling, CrateVelcon, CrateBombs, CrateBBuster;

    // ---- small channel (ignored while ShowText is false)
    void BuildingCaptured();
    void RandomSubtext();
    void SubTextCopy();
    // ---- big channel (ignored while ShowText1 is false)
    void TargetDestroyed();
    void INFOcubeDisplay();
    // ---- tiny channel
    void INFOammoCreate();       // ignored while ShowText1 is false
    void INFOammoCreateImage();  // never ignored; the icon is chosen by the text
    // Found operations: never ignored; stop the running messages, type PlaceHolderText on the tiny
    // channel and show a fixed icon.
    void GoldFound();
    void MoneyFound();
    void MOABFound();
    void BBusterFound();
    void FuelBFound();
    void BombTNTFound();
    void ToxicFound();
    void GatlingFound();
    void VelconFound();
    void MissileFound();
    void MissileGidedFound();
    // Wipes all three channels.
    void ClearCopy();

    void on_create() override;
    void on_enable() override;

    static void describe(pf::TypeBuilder<TextPopUp>& t);

    // The crate icon pictures by field name (the content names each picture like its field).
    struct PictureField {
        Picture TextPopUp::*picture;
        std::string_view field;
    };
    static std::span<const PictureField> picture_fields();

    // The UI text behind a link, or null (the step is skipped; the first miss of each link is logged).
    pf::Text* text(PopupText which) const;

    // Crate texts that choose their own icon (exact, case-sensitive match).
    struct CrateTextPicture {
        std::string_view text;
        Picture TextPopUp::*picture;
    };

    enum class Channel : std::uint8_t { Small, Big, Tiny };

private:
    pf::Routine Typewrite(Channel channel, std::string message);
    pf::Routine Clearing();
    void Start(Channel channel);
    void Found(Picture TextPopUp::*picture);
    void HideIcon();
    void ShowIcon(const Picture& picture);
};
