/*
 * Ties each menu component class to a text name, so that content data and by-name calls reach the
 * class through that string instead of a C++ symbol. The list keeps no state of its own, and each
 * call concerns one type. The methods and fields a type offers by name are listed in its own
 * describe function, where it has one.
 */
#include "menu/MenuTypes.hpp"

#include "menu/BuildingTakenStats.hpp"
#include "menu/ComputerControl.hpp"
#include "menu/EnterName.hpp"
#include "menu/FileControl.hpp"
#include "menu/FlagChange.hpp"
#include "menu/GoldBoxControl.hpp"
#include "menu/GoldWarehouseControl.hpp"
#include "menu/HeadingPriceGrab.hpp"
#include "menu/IntroExplosion.hpp"
#include "menu/LaptopPages.hpp"
#include "menu/MenuControlmain.hpp"
#include "menu/MenuRankControl.hpp"
#include "menu/MissionGoals.hpp"
#include "menu/OfficeExtras.hpp"
#include "menu/SHOPwindow.hpp"
#include "menu/WAREHOUSEcontrol.hpp"
#include "menu/AmmoBoxControl.hpp"
#include "menu/ScreenResolutionSet.hpp"
#include "menu/ScrollPos.hpp"
#include "menu/TouchObjects2.hpp"
#include "menu/TypeOutMenu.hpp"
#include "menu/touchhelp.hpp"
#include "platform/core/types.hpp"

// The string is the lookup key: it has to stay equal to the name used in content data even if the
// C++ class is renamed. The compiler checks the template argument but not the text.
void register_menu_types() {
    pf::register_type<MenuControlmain>("MenuControlmain");
    pf::register_type<IntroExplosion>("IntroExplosion");
    pf::register_type<MENUcontrolZorb>("MENUcontrolZorb");
    pf::register_type<TouchObjects2>("TouchObjects2");
    pf::register_type<FileControl>("FileControl");
    pf::register_type<ComputerControl>("ComputerControl");
    pf::register_type<TypeOutMenu>("TypeOutMenu");
    pf::register_type<FlagChange>("FlagChange");
    pf::register_type<FlagTextureChSprite>("FlagTextureChSprite");
    pf::register_type<FlagTexturePlayer>("FlagTexturePlayer");
    pf::register_type<EnterName>("EnterName");
    pf::register_type<ScrollPos>("ScrollPos");
    pf::register_type<TouchObjects>("TouchObjects");
    // This type and the next two are empty components with no fields or methods of their own;
    // registering them gives scenes that carry them a known type to name.
    pf::register_type<TextureLoader>("TextureLoader");
    pf::register_type<StandbySleep>("StandbySleep");
    pf::register_type<start>("start");
    pf::register_type<touchhelp>("touchhelp");
    pf::register_type<SHOPwindow>("SHOPwindow");
    pf::register_type<HeadingPriceGrab>("HeadingPriceGrab");
    pf::register_type<BuildingTakenStats>("BuildingTakenStats");
    pf::register_type<LaptopPages>("LaptopPages");
    pf::register_type<WAREHOUSEcontrol>("WAREHOUSEcontrol");
    pf::register_type<AmmoBoxControl>("AmmoBoxControl");
    pf::register_type<GoldWarehouseControl>("GoldWarehouseControl");
    pf::register_type<GoldBoxControl>("GoldBoxControl");
    // Declared here; their own work fills them in.
    pf::register_type<ScreenResolutionSet>("ScreenResolutionSet");
    pf::register_type<MenuRankControl>("MenuRankControl");
    pf::register_type<MissionGoals>("MissionGoals");
}
