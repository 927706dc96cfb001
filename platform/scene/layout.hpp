#pragma once
// Layout data: scenes and templates described in JSON files under content/.
//
//   { "objects": [
//       { "name": "Main Camera", "position": [0, 2, -10], "rotation": [10, 0, 0], "tag": "MainCamera",
//         "components": { "Camera": { "field_of_view": 60 } } },
//       { "name": "Crate", "template": "DemoCrate", "position": [2, 0, 0], "scale": [1, 2, 1] },
//       { "name": "Floor", "primitive": "Cube", "layer": "Default", "active": true,
//         "children": [ { "name": "Lamp", "components": { ... } } ] },
//       { "name": "Marker", "parent": "Floor/Lamp" } ] }
//
// Object keys: name, template | primitive, position, rotation (Euler degrees), scale (local, under the
// parent), tag, layer (name or number), active, parent (a layout object by name), components (type name
// -> { field -> value }; settings of a component the template already has are overridden, other types
// are added), children. A template file holds exactly one root object.
//
// Bad content (malformed JSON, unknown key, unknown component type or field, wrong type, NaN, missing
// template or linked object) throws ContentError when the file is loaded, with a message that names
// the file, the object and the field. It is the only exception the project throws: the application
// catches it at start-up, and tests catch it.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"

namespace pf {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The content folder: set_content_root, else $PAYLOAD_CONTENT_DIR, else the source tree's content/.
const std::filesystem::path& content_root();
void set_content_root(const std::filesystem::path& root);
// A path under the content folder (absolute paths are kept as they are).
std::filesystem::path content_path(const std::filesystem::path& relative);

// Primitive shapes that a layout object can be ("Cube", "Sphere", ...), added by the rendering layer.
using PrimitiveBuilder = std::function<void(Object&)>;
void register_primitive(std::string_view name, PrimitiveBuilder builder);
bool has_primitive(std::string_view name);

// Builds a layout file into the game now (under `parent` when given) and returns its root objects.
// Created and enabled calls run once the whole layout stands and every link is set (inside an outer
// batch such as a scene load: when that batch ends). Throws ContentError; nothing of the file stays.
std::vector<Object*> load_layout(Game& game, const std::filesystem::path& path, Object* parent = nullptr);

// Reads and checks the file now (throws ContentError) and registers a scene that builds it on load.
void register_layout_scene(Game& game, std::string_view scene_name, const std::filesystem::path& path);

// Same for a template: the file's single root object. Instantiating it sets the root's pose.
void register_layout_template(Game& game, std::string_view template_name, const std::filesystem::path& path);

// Checks a file without building anything: JSON, keys, component types, field names and values,
// template names, and that linked objects exist in the layout. Throws ContentError.
void validate_layout(const Game& game, const std::filesystem::path& path);

}  // namespace pf
