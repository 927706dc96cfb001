#pragma once
// Grey-box buildings that break: roofs, panes, doors, walls, fences, windscreens, shop glass, brick
// pieces, a block of flats that collapses floor by floor, a power station, a pylon, a crane and a wind
// turbine; and the debris effects that the breaking parts create by resource name.
#include <array>
#include <string_view>

namespace pf {
class Game;
class Object;
}  // namespace pf

namespace content {

// Breakable parts, each a template of its own.
inline constexpr std::string_view HouseRoof = "HouseRoof";            // pooled debris
inline constexpr std::string_view TileHouseRoof = "TileHouseRoof";    // tile particles
inline constexpr std::string_view WhiteHouseRoof = "WhiteHouseRoof";  // white particles
inline constexpr std::string_view WindowPane = "WindowPane";
inline constexpr std::string_view HouseDoor = "HouseDoor";
inline constexpr std::string_view WoodWall = "WoodWall";
inline constexpr std::string_view BarbFence = "BarbFence";
inline constexpr std::string_view PicketFence = "PicketFence";
inline constexpr std::string_view Hedge = "Hedge";
inline constexpr std::string_view Windscreen = "Windscreen";
inline constexpr std::string_view ShopGlass = "ShopGlass";
inline constexpr std::string_view BrickPiece = "BrickPiece";
// Whole structures.
inline constexpr std::string_view ApartmentBlock = "ApartmentBlock";
inline constexpr std::string_view TowerBlock = "TowerBlock";  // the same flats, six floors high
inline constexpr std::string_view PowerStation = "PowerStation";
inline constexpr std::string_view Pylon = "Pylon";
inline constexpr std::string_view Crane = "Crane";
inline constexpr std::string_view WindTurbine = "WindTurbine";
// Glass shards that a shattered pane throws out.
inline constexpr std::string_view GlassShards = "GlassShards";

inline constexpr std::array<std::string_view, 18> kStructureTemplates{
    HouseRoof, TileHouseRoof, WhiteHouseRoof, WindowPane, HouseDoor, WoodWall, BarbFence, PicketFence, Hedge,
    Windscreen, ShopGlass, BrickPiece, ApartmentBlock, TowerBlock, PowerStation, Pylon, Crane, WindTurbine};

// The block of flats: floors from the ground up, four panes a floor, a roof segment on top.
inline constexpr int kApartmentFloors = 4;
inline constexpr int kTowerFloors = 6;
inline constexpr float kFloorHeight = 3.0f;
inline constexpr float kFloorWidth = 8.0f;

// Economy costs of the stations.
inline constexpr float kPowerStationCost = 2500.0f;
inline constexpr float kPylonCost = 400.0f;
inline constexpr float kCraneCost = 1200.0f;

// Clip of a crane's sections coming down.
inline constexpr std::string_view kCraneCollapseClip = "CraneCollapse";

// Registers the templates above and the debris effects "ParticalsRoofWhiteWH", "ParticalsRooftile",
// "WALLwoodp1", "WALLwoodp2", "WindowBlueP2", "Particals (FencePW)", "BrickPartical1", "BrickPartical2",
// with the meshes and materials they use.
void register_structure_templates(pf::Game& game);

}  // namespace content
