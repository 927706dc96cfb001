/*
 * Drops the nine linked crane sections in one go when another component calls UnLinkCraneParts,
 * then plays one sound and notes the stage in the log. The Once flag guards the whole method.
 */
#include "destruction/CraneCab.hpp"

#include "destruction/PartOps.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/fields/fields.hpp"

using namespace destruction;

void CraneCab::describe(pf::TypeBuilder<CraneCab>& t) {
    using T = CraneCab;
    t.field("CranSectionTop1", pf::field(&T::CranSectionTop1));
    t.field("CranSectionTop2", pf::field(&T::CranSectionTop2));
    t.field("CranSectionTop3", pf::field(&T::CranSectionTop3));
    t.field("CranSectionTop4", pf::field(&T::CranSectionTop4));
    t.field("CranSectionTop5", pf::field(&T::CranSectionTop5));
    t.field("CranSectionTop6", pf::field(&T::CranSectionTop6));
    t.field("CranSectionTop7", pf::field(&T::CranSectionTop7));
    t.field("CranSectionTop8", pf::field(&T::CranSectionTop8));
    t.field("CranSectionTop9", pf::field(&T::CranSectionTop9));
    t.field("playsound", pf::field(&T::playsound));
    t.field("Soundlevel", pf::field(&T::Soundlevel));
}

bool CraneCab::UnLinkCraneParts() {
    // A repeated call leaves here, before a section is touched or a sound or log entry is made.
    if (!Once) return false;
    for (const ObjectLink* s : {&CranSectionTop1, &CranSectionTop2, &CranSectionTop3, &CranSectionTop4,
                                &CranSectionTop5, &CranSectionTop6, &CranSectionTop7, &CranSectionTop8,
                                &CranSectionTop9}) {
        fall(*s);
        release(*s);
    }
    // One sound, placed at the cab, stands for all nine sections.
    play_one_of(game(), playsound, object().position(), Soundlevel);
    Once = false;
    return stages.note(true, "UnLinkCraneParts");
}
