/*
 * Turns JSON layout files into game objects in two passes over one parsed document. The first pass
 * checks it without touching the game; the second, run inside a batch, creates the objects. One
 * walker does both, noting parents and links on the way and resolving them only after the whole
 * tree has been visited. Registered scenes and templates hold on to the parsed document and repeat
 * just the second pass each time they are built.
 */
#include "platform/scene/layout.hpp"

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "platform/core/log.hpp"

#ifndef PAYLOAD_DEFAULT_CONTENT_DIR
#define PAYLOAD_DEFAULT_CONTENT_DIR "content"
#endif

namespace pf {

// ---------------------------------------------------------------- content folder and primitives

namespace {
// The environment is read once, on first use, so changing the variable later has no effect. An
// empty variable counts as unset.
std::filesystem::path& root_setting() {
    static std::filesystem::path root = [] {
        if (const char* env = std::getenv("PAYLOAD_CONTENT_DIR"); env && *env) return std::filesystem::path(env);
        return std::filesystem::path(PAYLOAD_DEFAULT_CONTENT_DIR);
    }();
    return root;
}

// The transparent comparator lets a string_view be looked up without building a std::string.
std::map<std::string, PrimitiveBuilder, std::less<>>& primitives() {
    static std::map<std::string, PrimitiveBuilder, std::less<>> p;
    return p;
}
}  // namespace

const std::filesystem::path& content_root() { return root_setting(); }
void set_content_root(const std::filesystem::path& root) { root_setting() = root; }

// With the root "content", "levels/a.json" gives "content/levels/a.json".
std::filesystem::path content_path(const std::filesystem::path& relative) {
    if (relative.is_absolute()) return relative;
    return content_root() / relative;
}

// A second registration under the same name replaces the first builder.
void register_primitive(std::string_view name, PrimitiveBuilder builder) {
    primitives()[std::string(name)] = std::move(builder);
}

bool has_primitive(std::string_view name) { return primitives().find(name) != primitives().end(); }

// ---------------------------------------------------------------- reading and checking

namespace {

struct Doc {
    std::string file;  // as given, for messages
    Json json;
};

[[noreturn]] void fail_file(const std::string& file, const std::string& reason) {
    throw ContentError(file + ": " + reason);
}

// On return the top level is known to be an object with an "objects" array, which the walker
// relies on; the entries of that array are still unchecked. The result is shared so that
// registered scenes and templates can keep it alive.
std::shared_ptr<const Doc> read_doc(const std::filesystem::path& path) {
    auto doc = std::make_shared<Doc>();
    doc->file = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) fail_file(doc->file, "cannot read the file");
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        doc->json = Json::parse(ss.str());
    } catch (const Json::exception& e) {  // syntax errors, and numbers beyond a double
        fail_file(doc->file, std::string("malformed JSON: ") + e.what());
    }
    if (!doc->json.is_object()) fail_file(doc->file, "expected an object with an \"objects\" list at the top");
    for (auto it = doc->json.begin(); it != doc->json.end(); ++it)
        if (it.key() != "objects" && it.key() != "comment")
            fail_file(doc->file, "unknown top-level key \"" + it.key() + "\"");
    auto objs = doc->json.find("objects");
    if (objs == doc->json.end() || !objs->is_array()) fail_file(doc->file, "expected an \"objects\" list at the top");
    return doc;
}

const std::set<std::string_view>& object_keys() {
    static const std::set<std::string_view> k = {"name",  "template", "primitive", "position",   "rotation", "scale",
                                                 "tag",   "layer",    "active",    "parent",     "components",
                                                 "children", "comment"};
    return k;
}

// Walks a layout: in check mode it builds nothing (fields are set on components that belong to no
// object); in build mode it creates the objects. Both report the same errors.
class Walker final : public FieldContext {
public:
    // A null build selects check mode; game is needed in both modes to look up templates. The
    // document is held by reference and must outlive the walker.
    Walker(const Game& game, Game* build, const Doc& doc) : game_(game), build_(build), doc_(doc) {}

    // Builds (or checks) every root; returns the built roots.
    std::vector<Object*> run(Object* parent) {
        // The const [] needs the key to exist, which read_doc has made sure of. Names are
        // collected before the walk so that a parent or link can refer to an object further down
        // the file.
        const Json& objs = doc_.json["objects"];
        collect_names(objs, 0);
        std::vector<Object*> roots;
        for (std::size_t i = 0; i < objs.size(); ++i) {
            Object* o = object(objs[i], "", parent, i, true);
            if (build_) roots.push_back(o);
        }
        // Parents come first because a link path is followed through the tree as it stands after
        // the moves.
        apply_parents();
        resolve_links();
        return roots;
    }

    // Holds children as well as roots, each parent ahead of its children. It is filled as the walk
    // goes, so it is usable after run has thrown.
    const std::vector<Object*>& built() const { return built_; }

    // ---- FieldContext
    const Game& game() const override { return game_; }
    Game* building() const override { return build_; }
    bool has_template(std::string_view name) const override { return game_.has_template(name); }
    // Reached from within a field's setter. The current object and field are copied because the
    // link is resolved after the walk, when both have moved on, and an error must still name the
    // right place.
    void link_object(std::string path, std::function<bool(Object&, std::string&)> bind,
                     std::function<bool(const Component&)> accepts) override {
        links_.push_back({cur_object_, cur_field_, std::move(path), std::move(bind), std::move(accepts)});
    }

private:
    struct Link {
        std::string object, field, target;
        std::function<bool(Object&, std::string&)> bind;
        std::function<bool(const Component&)> accepts;
    };
    // What checking knows of an object: its components, unless a template adds unknown ones.
    struct Declared {
        bool from_template = false;
        std::vector<const TypeInfo*> types;
    };
    struct ParentLink {
        std::string object;
        Object* obj = nullptr;
        std::string target;
    };

    // A bad field reads like: file: object "Floor/Lamp": field "Camera.field_of_view": reason.
    [[noreturn]] void fail(const std::string& object, const std::string& field, const std::string& reason) const {
        std::string msg = doc_.file + ": object \"" + object + "\"";
        if (!field.empty()) msg += ": field \"" + field + "\"";
        throw ContentError(msg + ": " + reason);
    }

    // Accepts malformed entries too, so that an error about them has something to show: the third
    // entry of a list, with neither name nor template, becomes "#2".
    static std::string label_of(const Json& o, std::size_t index) {
        if (o.is_object()) {
            if (auto n = o.find("name"); n != o.end() && n->is_string()) return n->get<std::string>();
            if (auto t = o.find("template"); t != o.end() && t->is_string()) return t->get<std::string>();
        }
        return "#" + std::to_string(index);
    }

    // Runs ahead of validation, so malformed entries and unknown component types are passed over
    // here and left for object() to report. The depth limit bounds this recursion.
    void collect_names(const Json& list, int depth) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& o = list[i];
            if (!o.is_object()) continue;
            // Visits objects in the same order as object() does, so a duplicated name means the
            // same object here and in by_name_.
            auto [it_d, first] = names_.try_emplace(label_of(o, i));  // the first of a name wins
            if (first) {
                Declared& d = it_d->second;
                d.from_template = o.contains("template");
                if (auto c = o.find("components"); c != o.end() && c->is_object())
                    for (auto it = c->begin(); it != c->end(); ++it)
                        if (const TypeInfo* t = find_type(it.key())) d.types.push_back(t);
            }
            if (auto c = o.find("children"); c != o.end() && c->is_array() && depth < 64) collect_names(*c, depth + 1);
        }
    }

    // The key must be present, so callers test for it first. The three numbers are written through
    // the address of x, which relies on x, y and z being adjacent floats.
    Vec3 vec3(const Json& o, const char* key, const std::string& path) const {
        Vec3 v{0.0f};
        std::string err;
        if (!detail::read_floats(o[key], 3, &v.x, err)) fail(path, key, err);
        return v;
    }

    // Checks the object's own keys before creating it, then handles its components and children.
    // In check mode it returns null, and the children receive a null parent.
    Object* object(const Json& o, const std::string& parent_path, Object* parent, std::size_t index, bool top) {
        const std::string name = label_of(o, index);
        const std::string path = parent_path.empty() ? name : parent_path + "/" + name;
        if (!o.is_object()) fail(path, "", "expected an object, got " + detail::json_kind(o));
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!object_keys().count(it.key())) fail(path, it.key(), "unknown key \"" + it.key() + "\"");

        // Null means the key is absent, which differs from an empty string. The pointer refers
        // into the document, so no copy is made.
        auto str = [&](const char* key) -> const std::string* {
            auto it = o.find(key);
            if (it == o.end()) return nullptr;
            if (!it->is_string()) fail(path, key, "expected a string, got " + detail::json_kind(*it));
            return &it->get_ref<const std::string&>();
        };
        const std::string* name_v = str("name");
        const std::string* tmpl = str("template");
        const std::string* prim = str("primitive");
        const std::string* tag = str("tag");
        const std::string* parent_name = str("parent");
        if (name_v && name_v->empty()) fail(path, "name", "an object needs a name");
        if (!name_v && !tmpl) fail(path, "name", "an object needs a name (or a template)");
        if (tmpl && prim) fail(path, "primitive", "an object is either a template or a primitive");
        if (tmpl && !game_.has_template(*tmpl)) fail(path, "template", "unknown template \"" + *tmpl + "\"");
        if (prim && !has_primitive(*prim)) fail(path, "primitive", "unknown primitive \"" + *prim + "\"");
        if (parent_name && !top) fail(path, "parent", "a child object cannot name another parent");
        // Catches only an object naming itself; longer loops show up in apply_parents.
        if (parent_name && (parent_name->empty() || *parent_name == name))
            fail(path, "parent", "an object cannot be its own parent");
        if (parent_name && !link_target_known(*parent_name))
            fail(path, "parent", "no object \"" + *parent_name + "\" in this layout");

        Vec3 pos{0.0f}, rot{0.0f}, scl{1.0f};
        // Presence is remembered apart from the value, because an explicit [0, 0, 0] must override
        // a template's pose while a missing key must not.
        const bool has_pos = o.contains("position"), has_rot = o.contains("rotation"), has_scl = o.contains("scale");
        if (has_pos) pos = vec3(o, "position", path);
        if (has_rot) rot = vec3(o, "rotation", path);
        if (has_scl) scl = vec3(o, "scale", path);
        // -1 stands for "not given" and leaves the layer of the new object alone.
        int layer = -1;
        if (auto it = o.find("layer"); it != o.end()) {
            if (it->is_string()) {
                layer = layer_index(it->get_ref<const std::string&>());
                if (layer < 0) fail(path, "layer", "unknown layer \"" + it->get<std::string>() + "\"");
            } else {
                long long l = 0;
                std::string err;
                if (!detail::read_integer(*it, 0, kLayerCount - 1, l, err)) fail(path, "layer", err);
                layer = static_cast<int>(l);
            }
        }
        bool active = true;
        if (auto it = o.find("active"); it != o.end()) {
            if (!it->is_boolean()) fail(path, "active", "expected true or false, got " + detail::json_kind(*it));
            active = it->get<bool>();
        }
        const Json* comps = nullptr;
        if (auto it = o.find("components"); it != o.end()) {
            if (!it->is_object()) fail(path, "components", "expected an object of component types, got " + detail::json_kind(*it));
            comps = &*it;
        }
        const Json* children = nullptr;
        if (auto it = o.find("children"); it != o.end()) {
            if (!it->is_array()) fail(path, "children", "expected a list of objects, got " + detail::json_kind(*it));
            children = &*it;
        }

        // ---- the object itself
        Object* obj = nullptr;
        if (build_) {
            if (tmpl) {
                obj = build_->instantiate(*tmpl, parent);
                // The builder of a layout template logs its error and returns null. Throwing here
                // makes the enclosing layout fail as well, so that it is undone as a whole.
                if (!obj) fail(path, "template", "template \"" + *tmpl + "\" built nothing");
                if (name_v) obj->set_name(*name_v);
            } else {
                obj = build_->create_object(*name_v, parent);
            }
            // A template given only "position" keeps its own rotation and scale; a plain object
            // given only "position" gets rotation 0 and scale 1.
            if (has_pos || !tmpl) obj->set_local_position(pos);
            if (has_rot || !tmpl) obj->set_local_euler(rot);
            if (has_scl || !tmpl) obj->set_local_scale(scl);
            if (tag) obj->set_tag(*tag);
            if (layer >= 0) obj->set_layer(layer);
            // Runs before the components, so that settings for a component the primitive adds find
            // it and override it. The name was looked up above, so find succeeds.
            if (prim) primitives().find(*prim)->second(*obj);
            // Recorded before components and children are handled: if one of them fails, the
            // cleanup in build_doc still finds this object.
            built_.push_back(obj);
            by_name_.emplace(name, obj);  // the first of a name wins, as lookups by name do
            if (parent_name) parents_.push_back({path, obj, *parent_name});
        }

        if (comps) components(*comps, path, obj);
        if (children)
            for (std::size_t i = 0; i < children->size(); ++i) object((*children)[i], path, obj, i, false);
        // Only false causes a call; true leaves the state that creation or the template gave.
        if (obj && !active) obj->set_active(false);
        return obj;
    }

    void components(const Json& comps, const std::string& path, Object* obj) {
        for (auto it = comps.begin(); it != comps.end(); ++it) {
            const std::string& type_name = it.key();
            const TypeInfo* t = find_type(type_name);
            if (!t) fail(path, type_name, "unknown component type \"" + type_name + "\"");
            if (!t->make) fail(path, type_name, "component type \"" + type_name + "\" cannot be created from content data");
            if (!it->is_object())
                fail(path, type_name, "expected an object of field settings, got " + detail::json_kind(*it));
            // In check mode this owns the component for one turn of the loop, while links recorded
            // by its setters live on. Check mode therefore never calls their bind.
            std::unique_ptr<Component> scratch;
            Component* c = nullptr;
            if (obj) {
                // Reuses the first component of exactly this type, such as one from a template or
                // primitive, so that its settings are overridden instead of a second one being
                // added.
                for (auto& existing : obj->components())
                    if (existing->type_info() == t) {
                        c = existing.get();
                        break;
                    }
                if (!c) c = obj->add_component(*t);
            } else {
                scratch = t->make();
                c = scratch.get();
            }
            for (auto f = it->begin(); f != it->end(); ++f) {
                const std::string label = type_name + "." + f.key();
                const FieldInfo* fi = t->find_field(f.key());
                if (!fi) fail(path, label, "unknown field \"" + f.key() + "\" of " + type_name);
                // Must be set before the setter runs, since link_object copies both.
                cur_object_ = path;
                cur_field_ = label;
                std::string err;
                if (!fi->set(*c, FieldValue{*f, this}, err)) fail(path, label, err.empty() ? "bad value" : err);
            }
        }
    }

    // For "Floor/Lamp" it is enough that "Floor" is known. The rest may come from a template,
    // whose children the layout does not list, so it is looked up only when building.
    bool link_target_known(const std::string& target) const {
        if (names_.count(target)) return true;
        auto slash = target.find('/');
        return slash != std::string::npos && slash > 0 && names_.count(target.substr(0, slash));
    }

    // A full match wins, so a name that itself contains a slash can be found. Otherwise
    // "Floor/Lamp" takes the object "Floor" and asks it for the child "Lamp".
    Object* resolve(const std::string& target) const {
        if (auto it = by_name_.find(target); it != by_name_.end()) return it->second;
        auto slash = target.find('/');
        if (slash == std::string::npos || slash == 0) return nullptr;
        auto it = by_name_.find(target.substr(0, slash));
        return it == by_name_.end() ? nullptr : it->second->find_child(target.substr(slash + 1));
    }

    // Each move is made before the next is tested, which exposes loops: if A names B and B names
    // A, A goes under B first, and then B is refused because A lies inside it. The list is filled
    // only in build mode.
    void apply_parents() {
        for (auto& p : parents_) {
            Object* target = resolve(p.target);
            if (!target) fail(p.object, "parent", "no object \"" + p.target + "\" in this layout");
            if (target == p.obj || target->is_descendant_of(p.obj))
                fail(p.object, "parent", "\"" + p.target + "\" lies inside this object");
            p.obj->set_parent(target, false);
        }
    }

    // A link to a component of an object that the layout describes in full: one of its declared
    // components must be of the linked type.
    void check_component_link(const Link& l) const {
        // Without an accepts function any object will do.
        if (!l.accepts) return;
        // Only a target that is a plain label is judged here; a path such as "Floor/Lamp" is
        // normally no key of names_ and waits for the build.
        auto it = names_.find(l.target);
        if (it == names_.end() || it->second.from_template) return;  // built trees are checked when built
        for (const TypeInfo* t : it->second.types) {
            // accepts needs a real component to look at, so one is made for the test and dropped
            // again.
            std::unique_ptr<Component> probe = t->make ? t->make() : nullptr;
            if (probe && l.accepts(*probe)) return;
        }
        fail(l.object, l.field, "object \"" + l.target + "\" has no component of the linked type");
    }

    void resolve_links() {
        for (auto& l : links_) {
            if (!link_target_known(l.target)) fail(l.object, l.field, "no object \"" + l.target + "\" in this layout");
            // No objects exist in check mode, so it ends with what the declarations can tell.
            if (!build_) {
                check_component_link(l);
                continue;
            }
            Object* target = resolve(l.target);
            if (!target) fail(l.object, l.field, "no object \"" + l.target + "\" in this layout");
            std::string err;
            if (!l.bind(*target, err)) fail(l.object, l.field, err.empty() ? "the linked object does not fit" : err);
        }
    }

    const Game& game_;
    Game* build_;
    const Doc& doc_;
    std::map<std::string, Declared> names_;
    std::map<std::string, Object*> by_name_;
    std::vector<Object*> built_;
    std::vector<Link> links_;
    std::vector<ParentLink> parents_;
    std::string cur_object_, cur_field_;
};

// Builds a checked document. On an error nothing of it stays: what was built is deactivated (so no
// created call runs for it) and destroyed.
std::vector<Object*> build_doc(Game& game, const Doc& doc, Object* parent) {
    // Every path out of this function must end the batch, including the one that rethrows.
    game.begin_batch();
    Walker w(game, &game, doc);
    std::vector<Object*> roots;
    try {
        roots = w.run(parent);
    } catch (...) {
        // The walker's list is used because roots is still empty when run throws. Only objects at
        // the top are picked; others lie under one of them and go with it. All are deactivated
        // before the first is destroyed.
        for (Object* o : w.built())
            if (o->parent() == parent || !o->parent()) o->set_active(false);
        for (Object* o : w.built())
            if (o->parent() == parent || !o->parent()) game.destroy(o);
        game.end_batch();
        throw;
    }
    game.end_batch();
    return roots;
}

void check_doc(const Game& game, const Doc& doc) {
    Walker w(game, nullptr, doc);
    w.run(nullptr);
}

}  // namespace

std::vector<Object*> load_layout(Game& game, const std::filesystem::path& path, Object* parent) {
    // This pointer keeps the document alive for both walkers, which only refer to it.
    auto doc = read_doc(path);
    check_doc(game, *doc);
    return build_doc(game, *doc, parent);
}

void validate_layout(const Game& game, const std::filesystem::path& path) {
    auto doc = read_doc(path);
    check_doc(game, *doc);
}

void register_layout_scene(Game& game, std::string_view scene_name, const std::filesystem::path& path) {
    std::shared_ptr<const Doc> doc = read_doc(path);
    check_doc(game, *doc);
    // The captured pointer keeps the parsed document for as long as the scene is registered, so
    // later edits to the file are not seen. Templates it names must be registered before this
    // call, as check_doc looks them up.
    game.register_scene(scene_name, [doc](Game& g) {
        try {
            build_doc(g, *doc, nullptr);
        } catch (const ContentError& e) {
            log_error(e.what());  // checked at registration; only a link of the wrong kind gets here
        }
    });
}

void register_layout_template(Game& game, std::string_view template_name, const std::filesystem::path& path) {
    std::shared_ptr<const Doc> doc = read_doc(path);
    // Comes before the full check, so a wrong number of roots is reported first. It also means
    // that front() below is the whole template.
    if (doc->json["objects"].size() != 1) fail_file(doc->file, "a template file holds exactly one root object");
    check_doc(game, *doc);
    game.register_template(template_name, [doc](Game& g, Object* parent) -> Object* {
        try {
            auto roots = build_doc(g, *doc, parent);
            return roots.empty() ? nullptr : roots.front();
        } catch (const ContentError& e) {
            log_error(e.what());
            return nullptr;
        }
    });
}

}  // namespace pf
