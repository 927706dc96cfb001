#pragma once
// The three bombers as grey-box meshes, each of its own shape and colour so they can be told apart:
// the B52 (long slim body, swept high wing, eight engines in four pods, a tall fin), the B29SF
// (round body, long straight wing, four engines with their propellers, a rounded fin) and the Tu-95
// (long body, swept wing, four engines with big double propellers, swept tail). Each type has one
// mesh per view (side, top-follow, drone), of the same shape. The nose points along +z.
#include <string_view>

namespace content {

struct BomberModel {
    std::string_view type;                   // the "BOMBER#TYPE" value
    std::string_view side, top, full;        // mesh names
    std::string_view material;               // its colour
};
inline constexpr BomberModel kB52Model{"B52", "B52Side", "B52Top", "B52Full", "BomberB52"};
inline constexpr BomberModel kB29SFModel{"B29SF", "B29SFSide", "B29SFTop", "B29SFFull", "BomberB29SF"};
inline constexpr BomberModel kTu95Model{"Tu-95", "Tu95Side", "Tu95Top", "Tu95Full", "BomberTu95"};

// Defines the meshes and materials (once per process).
void define_bomber_models();

}  // namespace content
