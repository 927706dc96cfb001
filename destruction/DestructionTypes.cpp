/*
 * Enters each destruction component in the platform's type registry under a text name. Content
 * data and by-name calls find the components through these names, so the names must exist before
 * either is used. The full class headers are included because registration is a template over each
 * class.
 */
#include "destruction/DestructionTypes.hpp"

#include "destruction/BigStructureBrake.hpp"
#include "destruction/BlastRotation.hpp"
#include "destruction/BombAddons.hpp"
#include "destruction/BuildingBaseControl.hpp"
#include "destruction/CARpartExtras.hpp"
#include "destruction/ClearDelete.hpp"
#include "destruction/CraneCab.hpp"
#include "destruction/CraneControl.hpp"
#include "destruction/DecalDestroyer.hpp"
#include "destruction/DetonatorForce.hpp"
#include "destruction/Decalstartrotation.hpp"
#include "destruction/DestroyAllwindows.hpp"
#include "destruction/DestroyObjectTimer.hpp"
#include "destruction/EFFECTSon.hpp"
#include "destruction/EnableDelay.hpp"
#include "destruction/FlyShaddow.hpp"
#include "destruction/FenceHegWallcontrol.hpp"
#include "destruction/GlassShatter.hpp"
#include "destruction/IndustrialObject.hpp"
#include "destruction/LEDsign.hpp"
#include "destruction/LightControl.hpp"
#include "destruction/LightsControl.hpp"
#include "destruction/PlayConstantSound.hpp"
#include "destruction/ObjectPool.hpp"
#include "destruction/ObjectSubTotalDes.hpp"
#include "destruction/PowerSegment.hpp"
#include "destruction/PowerStationMain.hpp"
#include "destruction/RoofControl.hpp"
#include "destruction/ScorchADD.hpp"
#include "destruction/SegmentControl.hpp"
#include "destruction/SegmentEffect.hpp"
#include "destruction/SplashDelay.hpp"
#include "destruction/SteamCont.hpp"
#include "destruction/TimerExplode.hpp"
#include "destruction/TreeExplodeControl.hpp"
#include "destruction/Typeofhit.hpp"
#include "destruction/WaitSpawnPrefab.hpp"
#include "destruction/Wallcontrol.hpp"
#include "destruction/WindowDoor.hpp"
#include "destruction/WindscreenControl.hpp"
#include "platform/core/types.hpp"

// The text is the key and is separate from the C++ name, so renaming a class must leave its string
// alone or existing content will no longer find it. A new component needs both its include above
// and a line here.
void register_destruction_types() {
    // Pools and timed effects.
    pf::register_type<ObjectPool>("ObjectPool");
    // Declared effect components that the world's units reach by name.
    pf::register_type<BlastRotation>("BlastRotation");
    // The spelling is part of the key, as in the other irregular names below.
    pf::register_type<FlyShaddow>("FlyShaddow");
    pf::register_type<DestroyObjectTimer>("DestroyObjectTimer");
    pf::register_type<SteamCont>("SteamCont");
    pf::register_type<TimerExplode>("TimerExplode");
    pf::register_type<SplashDelay>("SplashDelay");
    pf::register_type<WaitSpawnPrefab>("WaitSpawnPrefab");
    pf::register_type<EnableDelay>("EnableDelay");
    pf::register_type<ClearDelete>("ClearDelete");
    // This is a component of its own; BombAddons has a bool field with the same name, and the two
    // are not connected.
    pf::register_type<EFFECTSon>("EFFECTSon");
    pf::register_type<DecalDestroyer>("DecalDestroyer");
    pf::register_type<Decalstartrotation>("Decalstartrotation");
    pf::register_type<ScorchADD>("ScorchADD");
    // Its described fields, such as the template list, are what content can fill in by name.
    pf::register_type<BombAddons>("BombAddons");
    // Sound and light parts the vehicles carry.
    pf::register_type<PlayConstantSound>("PlayConstantSound");
    pf::register_type<LightsControl>("LightsControl");
    // The blast.
    pf::register_type<DetonatorForce>("DetonatorForce");
    // The destructible world that blasts damage.
    pf::register_type<LightControl>("LightControl");
    pf::register_type<WindowDoor>("WindowDoor");
    // DetonatorForce reaches this component by its C++ type, so blasts do not depend on the
    // string.
    pf::register_type<CARpartExtras>("CARpartExtras");
    pf::register_type<LEDsign>("LEDsign");
    pf::register_type<PowerStationMain>("PowerStationMain");
    pf::register_type<RoofControl>("RoofControl");
    pf::register_type<SegmentControl>("SegmentControl");
    pf::register_type<Wallcontrol>("Wallcontrol");
    pf::register_type<Typeofhit>("Typeofhit");
    pf::register_type<IndustrialObject>("IndustrialObject");
    pf::register_type<SegmentEffect>("SegmentEffect");
    pf::register_type<WindscreenControl>("WindscreenControl");
    pf::register_type<FenceHegWallcontrol>("FenceHegWallcontrol");
    pf::register_type<TreeExplodeControl>("TreeExplodeControl");
    pf::register_type<ObjectSubTotalDes>("ObjectSubTotalDes");
    pf::register_type<PowerSegment>("PowerSegment");
    pf::register_type<BigStructureBrake>("BigStructureBrake");
    // From here on come parts that DetonatorForce has no table row for; their own triggers or
    // other components set them off.
    pf::register_type<GlassShatter>("GlassShatter");
    pf::register_type<DestroyAllwindows>("DestroyAllwindows");
    pf::register_type<CraneCab>("CraneCab");
    // Registered although its one method is empty, so that a by-name call to SemiDestroyCrane
    // still finds a target.
    pf::register_type<CraneControl>("CraneControl");
    // An empty class still needs its entry for content to be able to attach it.
    pf::register_type<BuildingBaseControl>("BuildingBaseControl");
}
