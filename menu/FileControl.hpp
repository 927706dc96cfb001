#pragma once
// A mission file: a cover and up to five pages stacked on the table, each turned over by its
// "OPENCLOSE" animation boolean. A tap on the file turns the next page, a tap on its close tab turns
// one back; the first two pages show their contents (the other page's content goes 1 s later).
#include <array>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"

namespace pf {
class Animator;
}  // namespace pf

class FileControl : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;
    static constexpr double kContentDelay = 1.0;
    static constexpr int kMaxPages = 5;

    float PGNO = 0.0f;      // number of pages
    float FilePage = 0.0f;  // 0 the cover, 1..5 the pages
    ObjectLink FileCover, FilePG1, FilePG2, FilePG3, FilePG4, FilePG5;
    pf::Handle<pf::Animator> AimControl;  // the current page's controller
    ObjectLink Page1Content, Page2Content, PageClose, CAM;

    static void describe(pf::TypeBuilder<FileControl>& t);

    void on_start() override;
    void on_enable() override;
    void on_disable() override;

    void OpenFileSwitch();
    void BackFileSwitch();
    void CheckPage();
    void OpenFile();
    void CloseFile();

private:
    void reset();
    void contents(bool page1, bool page2);
    void turn(bool open);
    pf::Routine ContentDelayCover();
    pf::Routine ContentDelayP1();
    pf::Routine ContentDelayP2();
};
