/*
 * Follows a mission target from level set-up to completion. on_create adds it to the level's
 * totals, and on_start restores the result of an earlier flight from the preference store.
 * SaveObjectDetails completes an open target: it writes the done mark, shows the headline, starts
 * the voice and follow-up routines and raises the counters on LevelPointControl. JustOnce guards
 * that path, and for a rescue Medic has to be set before the call. Destroyedsoreset takes the done
 * mark of a building away again.
 */
#include "level/LEVELtargets.hpp"

#include <array>
#include <string>

#include "aircraft/CameraControl.hpp"
#include "contract/LevelEndReasons.hpp"
#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "level/LevelPointControl.hpp"
#include "level/TextPopUp.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"
#include "world/TurretControl.hpp"

namespace {

constexpr std::string_view kTargetDestroyed = "Target Distroyed";
constexpr std::string_view kRescueComplete = "Rescue Complete";
constexpr std::string_view kBuildingCaptured = "Building Captured";
constexpr std::string_view kResetMark = " EDIT ";

// The kinds of target and the level counter each raises when created (all targets of the kind) and
// when done (completed ones).
struct TargetKind {
    bool LEVELtargets::*flag;
    float LevelPointControl::*all;
    float LevelPointControl::*done;
};
constexpr std::array<TargetKind, 3> kKinds{{
    {&LEVELtargets::TargetPerson, &LevelPointControl::ALLtargets, &LevelPointControl::TargetsKilled},
    {&LEVELtargets::RescuePerson, &LevelPointControl::ALLRescues, &LevelPointControl::TargetsRescued},
    {&LEVELtargets::BuildingCapture, &LevelPointControl::ALLbuildings, &LevelPointControl::TargetControled},
}};

// The building kinds and the level counter each held building adds to.
struct BuildingKind {
    bool LEVELtargets::*flag;
    float LevelPointControl::*counter;
};
// The flags are tested one by one, so a building with two of them set adds to both counters.
constexpr std::array<BuildingKind, 4> kBuildingKinds{{
    {&LEVELtargets::TypeBANK, &LevelPointControl::TypeBANKcountbuilding},
    {&LEVELtargets::TypeFUEL, &LevelPointControl::TypeFUELcountbuilding},
    {&LEVELtargets::TypeFACTORYammo, &LevelPointControl::TypeFactoryAmmocountbuilding},
    {&LEVELtargets::TypeFACTORYbomb, &LevelPointControl::TypeFactoryBombcountbuilding},
}};

// Member pointers to the four links, so that on_start can treat the turrets in one loop.
constexpr std::array<LEVELtargets::TurretLink, 4> kTurrets{&LEVELtargets::Turrettaken, &LEVELtargets::Turrettaken2,
                                                           &LEVELtargets::Turrettaken3, &LEVELtargets::Turrettaken4};

struct LinkField {
    std::string_view name;
    LEVELtargets::ObjectLink LEVELtargets::*link;
};
constexpr LinkField kLinkFields[] = {
    {"PlayerFlag", &LEVELtargets::PlayerFlag},     {"DisableOnFriendly", &LEVELtargets::DisableOnFriendly},
    {"InfoCube", &LEVELtargets::InfoCube},         {"Turrettaken", &LEVELtargets::Turrettaken},
    {"Turrettaken2", &LEVELtargets::Turrettaken2}, {"Turrettaken3", &LEVELtargets::Turrettaken3},
    {"Turrettaken4", &LEVELtargets::Turrettaken4},
};
struct FlagField {
    std::string_view name;
    bool LEVELtargets::*flag;
};
constexpr FlagField kFlagFields[] = {
    {"TargetPerson", &LEVELtargets::TargetPerson}, {"RescuePerson", &LEVELtargets::RescuePerson},
    {"BuildingCapture", &LEVELtargets::BuildingCapture}, {"TypeBANK", &LEVELtargets::TypeBANK},
    {"TypeFUEL", &LEVELtargets::TypeFUEL},         {"TypeFACTORYammo", &LEVELtargets::TypeFACTORYammo},
    {"TypeFACTORYbomb", &LEVELtargets::TypeFACTORYbomb}, {"LoadMenu", &LEVELtargets::LoadMenu},
};

// An empty or expired link is passed over without a report, so a target can leave its optional
// links unset.
void set_active(const LEVELtargets::ObjectLink& link, bool on) {
    if (pf::Object* o = link.get()) o->set_active(on);
}

// The clips are gathered in a local list and moved to the caller only when every name is known, so
// a bad entry leaves the old list as it was. Positions in the error text count from 0: an unknown
// third name is reported as "element 2".
bool read_clips(const pf::FieldValue& v, std::vector<const pf::AudioClip*>& out, std::string& err) {
    if (!v.json.is_array()) {
        err = "expected a list of clip names";
        return false;
    }
    std::vector<const pf::AudioClip*> clips;
    for (std::size_t i = 0; i < v.json.size(); ++i) {
        std::string name;
        if (!pf::read_value(pf::FieldValue{v.json[i], v.context}, name, err)) {
            err = "element " + std::to_string(i) + ": " + err;
            return false;
        }
        const pf::AudioClip* clip = pf::find_clip(name);
        if (!clip) {
            err = "element " + std::to_string(i) + ": unknown audio clip \"" + name + "\"";
            return false;
        }
        clips.push_back(clip);
    }
    out = std::move(clips);
    return true;
}

}  // namespace

void LEVELtargets::describe(pf::TypeBuilder<LEVELtargets>& t) {
    t.method("SaveObjectDetails", &LEVELtargets::SaveObjectDetails)
        .method("Destroyedsoreset", &LEVELtargets::Destroyedsoreset)
        .method("DelayText", &LEVELtargets::DelayText);
    t.field("TargetName", pf::field(&LEVELtargets::TargetName))
        .field("BuildingCaptureTEXT", pf::field(&LEVELtargets::BuildingCaptureTEXT))
        .field("SubText", pf::field(&LEVELtargets::SubText))
        .field("playsoundvoice", [](LEVELtargets& c, const pf::FieldValue& v, std::string& err) {
            return read_clips(v, c.playsoundvoice, err);
        });
    for (const FlagField& f : kFlagFields) t.field(f.name, pf::field(f.flag));
    for (const LinkField& f : kLinkFields) t.field(f.name, pf::field(f.link));
}

LevelPointControl* LEVELtargets::level_state() const {
    // The leading :: selects the free function; a plain call would find this member, which takes
    // no argument.
    return ::level_state(*this);
}

// Looks the bomber up afresh on each call, so callers must check for null each time and should not
// keep the pointer over a delay.
TextPopUp* LEVELtargets::message_service() {
    // The bomber is switched off once the level has ended: then there is no one to tell.
    PlaneMain = find(obj::BOMBERPLANE);
    TextPopUp* popup = PlaneMain ? PlaneMain->get_component<TextPopUp>() : nullptr;
    if (!popup) missing("TextPopUp on \"BOMBERPLANE\"");
    return popup;
}

CameraControl* LEVELtargets::cameras() {
    PlaneMainCams = find(obj::Bombdrop);
    CameraControl* cams = PlaneMainCams ? PlaneMainCams->get_component<CameraControl>() : nullptr;
    if (!cams) missing("CameraControl on \"Bombdrop\"");
    return cams;
}

// The key is made from target name and scene name, so the state is asked for the active scene
// only.
bool LEVELtargets::done() const { return prefs::target_done(prefs(), TargetName, game().active_scene()); }

void LEVELtargets::count(float LevelPointControl::*counter, float by) {
    // Without a level control the change is dropped and the rest of the completion goes on.
    if (LevelPointControl* level = level_state()) level->*counter += by;
}

// Shared by on_start and SaveObjectDetails, so a building held from earlier and one captured now
// are counted by the same rule.
void LEVELtargets::count_building_kinds(LevelPointControl& level) {
    for (const BuildingKind& k : kBuildingKinds)
        if (this->*k.flag) level.*k.counter += 1;
}

void LEVELtargets::on_create() {
    LostBuilding = false;
    ALM = find(obj::AudioListener);
    LevelPointControl* level = level_state();
    if (!level) return;
    for (const TargetKind& k : kKinds)
        if (this->*k.flag) level->*k.all += 1;
}

void LEVELtargets::on_start() {
    JustOnce = true;
    // The flag is hidden before the done check, so an uncaptured building starts without it.
    set_active(PlayerFlag, false);
    if (!done()) return;
    // The level may be null here. Only the counts are left out then; flags, turrets and the target
    // itself are still set up.
    LevelPointControl* level = level_state();

    // 2.-3. A target destroyed or rescued in an earlier flight is gone from the start.
    if (TargetPerson || RescuePerson) {
        if (level) {
            if (TargetPerson) level->TargetsKilled += 1;
            if (RescuePerson) level->TargetsRescued += 1;
        }
    }
    // 4. A building captured earlier is held: its flag flies and its turrets fight for the player.
    if (BuildingCapture) {
        if (level) level->TargetControled += 1;
        // Despite its name, true means the building is held. Destroyedsoreset uses it to take back
        // the count added just above.
        LostBuilding = true;
        // DisableOnFriendly is switched off only together with a linked PlayerFlag, while the
        // InfoCube goes off with or without one.
        if (PlayerFlag) {
            set_active(PlayerFlag, true);
            set_active(DisableOnFriendly, false);
            set_active(InfoCube, false);
        }
        for (TurretLink link : kTurrets) {
            pf::Object* o = (this->*link).get();
            if (!o) continue;
            if (auto* turret = o->get_component<TurretControl>())
                turret->FRENDLY = true;
            else
                missing("TurretControl on a linked turret");
        }
        set_active(InfoCube, false);
        if (level) count_building_kinds(*level);
    }
    // Switching the target off comes last, after its counts and a possible building set-up are
    // done.
    if (TargetPerson || RescuePerson) object().set_active(false);
}

bool LEVELtargets::TargetKilledRescueCapture() {
    // Read before the call, because SaveObjectDetails clears JustOnce and the answer would then be
    // false each time.
    const bool open = JustOnce;
    SaveObjectDetails();
    return stages.note(open, "TargetKilledRescueCapture");
}

void LEVELtargets::complete(std::string_view default_headline) {
    const prefs::OwnedStringKey key = prefs::target_done_key(TargetName, game().active_scene());
    // The done mark is the key's own name, stored as the value under that key.
    prefs::write(prefs(), key, key.name);
    message_service();
    // The default is stored in the field because DelayText reads it only later. A text from the
    // editor is kept, and with several kinds set the first one's default stays for the others.
    if (BuildingCaptureTEXT.empty()) BuildingCaptureTEXT = std::string(default_headline);
    if (!playsoundvoice.empty()) start_routine(PlaySoundDelay());
}

void LEVELtargets::start_sub_text() {
    // A target with more than one kind reaches this several times in one completion; the flag
    // keeps it to a single SubTextDelay.
    if (SubText.empty() || sub_text_started_) return;
    sub_text_started_ = true;
    start_routine(SubTextDelay());
}

// The kinds are tested independently, so a target with two flags goes through both blocks.
// Whatever matched, the target is closed at the end.
void LEVELtargets::SaveObjectDetails() {
    if (!JustOnce) return;
    sub_text_started_ = false;

    if (TargetPerson) {
        complete(kTargetDestroyed);
        if (TextPopUp* popup = message_service()) popup->ClearCopy();
        // The channels are cleared first and the headline follows 0.3 s later through DelayText,
        // unlike the other two kinds, which show theirs at once.
        invoke(&LEVELtargets::DelayText, kHeadlineDelay);
        if (CameraControl* cams = cameras()) cams->AwardAnimation();
        // A target already switched off gets no follow-up text, and so does not end the mission
        // through SubTextDelay either.
        if (object().active()) start_sub_text();
        count(&LevelPointControl::TargetsKilled, 1);
    }
    // Without Medic nothing is completed here, but JustOnce is still cleared below: a blast that
    // reaches a person to rescue spends the target, with no done mark and no count.
    if (RescuePerson && Medic) {
        complete(kRescueComplete);
        if (TextPopUp* popup = message_service()) {
            popup->PlaceHolderText = BuildingCaptureTEXT;
            popup->BuildingCaptured();
        }
        start_sub_text();
        count(&LevelPointControl::TargetsRescued, 1);
    }
    if (BuildingCapture) {
        complete(kBuildingCaptured);
        count(&LevelPointControl::TargetControled, 1);
        if (TextPopUp* popup = message_service()) {
            popup->PlaceHolderText = BuildingCaptureTEXT;
            popup->BuildingCaptured();
        }
        start_sub_text();
        if (LevelPointControl* level = level_state()) count_building_kinds(*level);
    }
    JustOnce = false;
}

void LEVELtargets::DelayText() {
    if (TextPopUp* popup = message_service()) {
        popup->PlaceHolderText = BuildingCaptureTEXT;
        popup->TargetDestroyed();
    }
}

void LEVELtargets::Destroyedsoreset() {
    if (!BuildingCapture) return;
    const std::string& scene = game().active_scene();
    const int draw = random().range(1, kResetDrawEnd);
    // Writes a different text over the done mark. With target "Dam", draw 42 and scene "Delta" the
    // value becomes "Dam EDIT 42Delta".
    prefs::write(prefs(), prefs::target_done_key(TargetName, scene),
                 TargetName + std::string(kResetMark) + std::to_string(draw) + scene);
    // A held building is lost once, however many of its parts fall.
    if (LostBuilding) {
        LostBuilding = false;
        count(&LevelPointControl::TargetControled, -1);
    }
}

pf::Routine LEVELtargets::PlaySoundDelay() {
    // The voice line plays only if the stored setting holds the HIRE value; it is read before the
    // wait, so a change during the 1.3 s has no effect.
    if (prefs::read(prefs(), keys::HIRE_HIRE) != flag::HIRE) co_return;
    co_await pf::wait(kVoiceDelay);
    const pf::AudioClip* const* clip = random().pick(playsoundvoice);
    // The listener is resolved after the wait, as it may have gone in the meantime.
    pf::Object* listener = ALM.get();
    if (!clip || !*clip) {
        missing("voice clip");
        co_return;
    }
    if (!listener) {
        missing(obj::AudioListener);
        co_return;
    }
    pf::play_clip_at_point(game(), *clip, listener->position(), kVoiceVolume);
}

// Shows the follow-up text and then may end the mission. It waits 4 s, clears the channels, and
// fixes a deadline 3 s on, so the end comes about 7 s after the start however long the small
// channel stays busy.
pf::Routine LEVELtargets::SubTextDelay() {
    co_await pf::wait(kSubTextDelay);
    const double level_end_at = time().time + kLevelEndAfterSubText;
    // The clearing takes the channels for a moment: the follow-up text waits until the small channel
    // is free again (at the latest until the level ends), so it is typed instead of dropped.
    if (TextPopUp* popup = message_service()) {
        popup->ClearCopy();
        // A handle and not the raw pointer crosses the wait, because the popup can be destroyed
        // meanwhile. The condition also ends the wait when the popup is gone.
        pf::Handle<TextPopUp> service(popup);
        co_await pf::wait_until([this, service, level_end_at] {
            const TextPopUp* p = service.get();
            return !p || p->ShowText || time().time >= level_end_at;
        });
        if (TextPopUp* p = service.get(); p && p->ShowText) {
            p->PlaceHolderText = SubText;
            p->SubTextCopy();
        }
    }
    // Waits only for what is left until the deadline: if the channel was free after 0.5 s, another
    // 2.5 s remain.
    co_await pf::wait(level_end_at - time().time);
    if (!LoadMenu) co_return;
    // A level that has already ended keeps the reason its statistics screen shows.
    CameraControl* cams = cameras();
    if (!cams || cams->level_ended()) co_return;
    // The reason is set first, so that it is in place when StatsScreen runs.
    if (LevelPointControl* level = level_state())
        level->ReasonLevelEnd = std::string(level_end_text(LevelEnd::MissionCompleted));
    cams->StatsScreen();
}
