/*
 * Pages through a mission file with FilePage as the position and AimControl as the animator of the
 * sheet there. CheckPage derives the second from the first and starts the delayed content swap, so
 * whether it runs before or after a turn decides which sheet moves. Set-up and enabling both go
 * back to the cover.
 */
#include "menu/FileControl.hpp"

#include <cmath>

#include "contract/SceneContract.hpp"
#include "menu/MenuLinks.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"

namespace {
constexpr std::string_view kOwner = "FileControl";
}

void FileControl::describe(pf::TypeBuilder<FileControl>& t) {
    using T = FileControl;
    t.method("OpenFileSwitch", &T::OpenFileSwitch)
        .method("BackFileSwitch", &T::BackFileSwitch)
        .method("CheckPage", &T::CheckPage)
        .method("OpenFile", &T::OpenFile)
        .method("CloseFile", &T::CloseFile);
    t.field("PGNO", pf::field(&T::PGNO))
        .field("FileCover", pf::field(&T::FileCover))
        .field("FilePG1", pf::field(&T::FilePG1))
        .field("FilePG2", pf::field(&T::FilePG2))
        .field("FilePG3", pf::field(&T::FilePG3))
        .field("FilePG4", pf::field(&T::FilePG4))
        .field("FilePG5", pf::field(&T::FilePG5))
        .field("Page1Content", pf::field(&T::Page1Content))
        .field("Page2Content", pf::field(&T::Page2Content))
        .field("PageClose", pf::field(&T::PageClose))
        .field("CAM", pf::field(&T::CAM));
}

void FileControl::contents(bool page1, bool page2) {
    if (pf::Object* o = Page1Content.get()) o->set_active(page1);
    if (pf::Object* o = Page2Content.get()) o->set_active(page2);
}

// FilePage must be 0 before CheckPage runs, so that AimControl ends up on the cover.
void FileControl::reset() {
    contents(false, false);
    FilePage = 0.0f;
    CheckPage();
}

void FileControl::on_start() {
    // A file built from a template cannot link the scene's camera: it takes the menu camera.
    if (!CAM) CAM = find(obj::Main_Camera);
    reset();
}
void FileControl::on_enable() { reset(); }

void FileControl::on_disable() {
    FilePage = 0.0f;
    contents(false, false);
}

// Rounds FilePage to a sheet, so 1.4 means page 1. A number outside 0..5, or a page that is not
// linked, returns early and leaves AimControl on the sheet it had; both switches rely on this at
// the ends of the file.
void FileControl::CheckPage() {
    const std::array<const ObjectLink*, kMaxPages + 1> pages{&FileCover, &FilePG1, &FilePG2, &FilePG3, &FilePG4, &FilePG5};
    const float n = std::round(FilePage);
    if (n < 0.0f || n > static_cast<float>(kMaxPages)) return;
    pf::Object* page = pages[static_cast<std::size_t>(n)]->get();
    if (!page) return;  // a page the file does not have
    const int i = static_cast<int>(n);
    if (i <= 2 && object().active()) {
        // A quick second tap must not leave the last tap's content change behind.
        stop_all_routines();
        if (i == 0) {
            start_routine(ContentDelayCover());
            if (pf::Object* close = PageClose.get()) close->set_active(true);
        } else if (i == 1) {
            start_routine(ContentDelayP1());
        } else {
            start_routine(ContentDelayP2());
        }
    }
    AimControl = page->get_component<pf::Animator>();
}

pf::Routine FileControl::ContentDelayCover() {
    co_await pf::wait(kContentDelay);
    contents(false, false);
}

// Page 1's content is on at once and page 2's goes after the wait, so both can be on for that
// second.
pf::Routine FileControl::ContentDelayP1() {
    if (pf::Object* o = Page1Content.get()) o->set_active(true);
    co_await pf::wait(kContentDelay);
    if (pf::Object* o = Page2Content.get()) o->set_active(false);
}

pf::Routine FileControl::ContentDelayP2() {
    if (pf::Object* o = Page2Content.get()) o->set_active(true);
    co_await pf::wait(kContentDelay);
    if (pf::Object* o = Page1Content.get()) o->set_active(false);
}

void FileControl::turn(bool open) {
    menu::set_bool(AimControl.get(), param::OPENCLOSE, open);
    pf::Object* cam = CAM.get();
    menu::set_bool(cam ? cam->get_component<pf::Animator>() : nullptr, param::Contract, false);
}

void FileControl::OpenFile() { turn(true); }
void FileControl::CloseFile() { turn(false); }

// Turns the current sheet first, then moves on: from the cover, the cover opens and AimControl
// becomes page 1. On page 5 of 5, FilePage goes to 6, CheckPage changes nothing, and the limit
// brings it back to 5.
void FileControl::OpenFileSwitch() {
    OpenFile();
    FilePage += 1.0f;
    CheckPage();
    menu::show(PageClose, true, kOwner, "PageClose");
    if (FilePage > PGNO) FilePage = PGNO;
}

// Steps back first, so the sheet that closes is the one before the current page: from page 1 the
// cover closes. On the cover, FilePage becomes -1, AimControl stays there, and the position
// returns to 0.
void FileControl::BackFileSwitch() {
    FilePage -= 1.0f;
    CheckPage();
    CloseFile();
    if (FilePage < 0.0f) FilePage = 0.0f;
}
