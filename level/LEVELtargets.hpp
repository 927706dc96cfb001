#pragma once
// A mission target: a person or thing to destroy, people to rescue, or a building to capture. Its
// completion is kept in the preference store under target name + active scene name, so a completed
// target stays completed in later flights of the area. Completing it shows a headline and an optional
// follow-up text, plays a voice line, raises the level's target counters and may end the mission; a
// held building makes its linked turrets fight for the player.
#include <string>
#include <vector>

#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"

namespace pf {
struct AudioClip;
}  // namespace pf
class LevelPointControl;
class TextPopUp;
class CameraControl;

class LEVELtargets : public pf::Component {
public:
    static constexpr double kHeadlineDelay = 0.3;
    static constexpr double kVoiceDelay = 1.3;
    static constexpr float kVoiceVolume = 0.28f;
    static constexpr double kSubTextDelay = 4.0;
    static constexpr double kLevelEndAfterSubText = 3.0;
    static constexpr int kResetDrawEnd = 8000;  // the reset mark draws 1..7999

    using ObjectLink = pf::Handle<pf::Object>;

    // ---- editor settings
    std::string TargetName;
    bool TargetPerson = false;
    bool RescuePerson = false;
    bool BuildingCapture = false;
    bool TypeBANK = false, TypeFUEL = false, TypeFACTORYammo = false, TypeFACTORYbomb = false;
    std::string BuildingCaptureTEXT;  // headline; the kind's default when empty
    std::string SubText;              // follow-up text; empty for none
    bool LoadMenu = false;            // completing this target ends the mission (needs a SubText)
    std::vector<const pf::AudioClip*> playsoundvoice;
    ObjectLink PlayerFlag;
    ObjectLink DisableOnFriendly, InfoCube;
    ObjectLink Turrettaken, Turrettaken2, Turrettaken3, Turrettaken4;

    // ---- state
    bool Medic = false;         // set by a medic's landing before it completes the target
    bool JustOnce = true;       // the target can still be completed in this level
    bool LostBuilding = false;  // the building was held when the level started (and not yet lost)
    ObjectLink PlaneMain, PlaneMainCams, ALM;  // "BOMBERPLANE", "Bombdrop", "AudioListener"

    // What the completion calls did, for tests: a call that found the target open is noted.
    contract::StageLog stages;

    static void describe(pf::TypeBuilder<LEVELtargets>& t);

    void on_create() override;
    void on_start() override;

    // A blast, a destroyed vehicle or a paratroop landing reached the target. Returns whether the
    // target was still open (the call completed it or spent it).
    bool TargetKilledRescueCapture();
    // Completes the target (does nothing once it was completed or spent in this level).
    void SaveObjectDetails();
    // A part of a captured building was destroyed: the building is no longer held at the next flight.
    void Destroyedsoreset();
    // The headline on the big channel.
    void DelayText();

    // Whether this target's key holds its done mark in the active scene.
    bool done() const;

    using TurretLink = ObjectLink LEVELtargets::*;

private:
    void complete(std::string_view default_headline);
    void count(float LevelPointControl::*counter, float by);
    void count_building_kinds(LevelPointControl& level);
    void start_sub_text();
    LevelPointControl* level_state() const;
    TextPopUp* message_service();
    CameraControl* cameras();
    pf::Routine PlaySoundDelay();
    pf::Routine SubTextDelay();

    bool sub_text_started_ = false;  // one follow-up text per completion
};
