// Layout files: what they build, how templates and links are set, and how bad files fail at load
// with a message naming the file, the object and the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/layout.hpp"
#include "support/temp_dir.hpp"

namespace {

// Writes layout JSON to a temporary directory, hands the path to the load, validate or register
// calls, and checks the objects, links and error messages that result. The fixture first registers
// the component types, a layer name and the Crate template, because a file can refer to these only
// by name. Probe components report their life cycle through a static pointer to the fixture's
// tally, which lets a test see how often and when the loader made its calls. The damage table then
// sends broken files through the same entry points.
struct Calls {
    int created = 0, enabled = 0, started = 0;
    float speed_seen_at_create = -1.0f;
};

// A component with a field of every kind content data sets.
struct LayoutProbe : pf::Component {
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    double precise = 0.0;
    std::string label;
    pf::Vec3 offset{0.0f};
    pf::Vec4 tint{1.0f};
    std::vector<std::string> words;
    std::vector<float> steps;
    // Files give this as a list of layer names, which the loader turns into bits.
    std::uint32_t mask = 0;
    // Holds a template's name; the object is made when instantiate is called, not when the layout
    // loads.
    pf::TemplateRef spawn;
    pf::Handle<pf::Object> target;
    // Writing struct here declares LayoutMark in the surrounding namespace, so the definition
    // further down completes this same type. Files name an object, and the handle ends up on that
    // object's LayoutMark component.
    pf::Handle<struct LayoutMark> mark;
    std::vector<pf::Handle<pf::Object>> group;
    // Static because the loader creates the probes, so a test cannot hand a tally to each one.
    // Null means nothing is counted.
    static Calls* calls;

    void on_create() override {
        if (calls) {
            ++calls->created;
            // Keeps the speed as it was at this moment, which shows whether the file's values were
            // written before the created call or after it.
            calls->speed_seen_at_create = speed;
        }
    }
    void on_enable() override {
        if (calls) ++calls->enabled;
    }
    void on_start() override {
        if (calls) ++calls->started;
    }
    void Ping() {}

    // Pairs each JSON key with a member. A key missing from this list is refused at load, as the
    // "sped" row in the damage table shows, so a new member needs a line here before files can set
    // it.
    static void describe(pf::TypeBuilder<LayoutProbe>& t) {
        t.method("Ping", &LayoutProbe::Ping);
        t.field("flag", pf::field(&LayoutProbe::flag));
        t.field("count", pf::field(&LayoutProbe::count));
        t.field("speed", pf::field(&LayoutProbe::speed));
        t.field("precise", pf::field(&LayoutProbe::precise));
        t.field("label", pf::field(&LayoutProbe::label));
        t.field("offset", pf::field(&LayoutProbe::offset));
        t.field("tint", pf::field(&LayoutProbe::tint));
        t.field("words", pf::field(&LayoutProbe::words));
        t.field("steps", pf::field(&LayoutProbe::steps));
        t.field("mask", pf::field(&LayoutProbe::mask));
        t.field("spawn", pf::field(&LayoutProbe::spawn));
        t.field("target", pf::field(&LayoutProbe::target));
        t.field("mark", pf::field(&LayoutProbe::mark));
        t.field("group", pf::field(&LayoutProbe::group));
    }
};
Calls* LayoutProbe::calls = nullptr;

struct LayoutMark : pf::Component {
    int value = 0;
    static void describe(pf::TypeBuilder<LayoutMark>& t) { t.field("value", pf::field(&LayoutMark::value)); }
};

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::register_type<LayoutProbe>("LayoutProbe");
        pf::register_type<LayoutMark>("LayoutMark");
        // Gives layer 9 a name, so files can write it as text both for an object's layer and
        // inside a mask.
        pf::set_layer_name(9, "ADDforce");
        LayoutProbe::calls = &calls;
        game.register_template("Crate", [](pf::Game& g, pf::Object* parent) {
            pf::Object* root = g.create_object("Crate", parent);
            // The label marks the probe as the template's own. A test that still finds this text
            // knows the loader changed that component instead of adding a fresh one.
            root->add_component<LayoutProbe>()->label = "from template";
            g.create_object("Lid", root);
            return root;
        });
    }
    // The tally is a member of the fixture and dies with it, so the static pointer must not
    // outlive the test.
    void TearDown() override { LayoutProbe::calls = nullptr; }

    // The file name matters where a test searches for it in an error message, as with
    // damaged.json.
    std::filesystem::path write(const std::string& text, const std::string& name = "layout.json") {
        return dir.write(name, text);
    }

    Calls calls;
    testsupport::TempDir dir;
    pf::Game game;
};

TEST_F(LayoutTest, BuildsObjectsWithPosesTagsLayersChildrenAndFields) {
    // Root links to Other, which comes later in the list, so links can be resolved only once all
    // objects are known. Moved hangs itself under Kid by path, although it is written at the top
    // level.
    auto path = write(R"({ "objects": [
      { "name": "Root", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2], "tag": "Ground",
        "layer": "ADDforce",
        "components": { "LayoutProbe": {
            "flag": true, "count": -4, "speed": 2.5, "precise": 0.125, "label": "hi", "offset": [1, 0, -1],
            "tint": "#FF000080", "words": ["a", "b"], "steps": [0.5, 1], "mask": ["Default", "ADDforce"],
            "spawn": "Crate", "target": "Other", "mark": "Other", "group": ["Other", "Root/Kid"] } },
        "children": [ { "name": "Kid", "position": [0, 1, 0], "active": false } ] },
      { "name": "Other", "layer": 3, "components": { "LayoutMark": { "value": 7 } } },
      { "name": "Moved", "parent": "Root/Kid" }
    ] })");
    std::vector<pf::Object*> roots = pf::load_layout(game, path);
    // One entry comes back for each top-level item in the file, so Moved counts here even though
    // its parent is Kid.
    ASSERT_EQ(roots.size(), 3u);
    pf::Object* root = game.find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->position(), pf::Vec3(1, 2, 3));
    EXPECT_NEAR(root->euler().y, 90.0f, 1e-3f);
    EXPECT_EQ(root->local_scale(), pf::Vec3(2.0f));
    EXPECT_TRUE(root->compare_tag("Ground"));
    EXPECT_EQ(root->layer(), 9);
    pf::Object* kid = root->find_child("Kid");
    ASSERT_NE(kid, nullptr);
    EXPECT_FALSE(kid->active_self());
    EXPECT_EQ(game.find("Other")->layer(), 3);
    ASSERT_NE(kid->find_child("Moved"), nullptr);

    auto* p = root->get_component<LayoutProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, -4);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_DOUBLE_EQ(p->precise, 0.125);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->offset, pf::Vec3(1, 0, -1));
    EXPECT_NEAR(p->tint.x, 1.0f, 1e-6f);
    // The colour digits run red, green, blue, alpha, so the last pair, 80 in hex, is 128 and alpha
    // becomes 128 / 255, about 0.5.
    EXPECT_NEAR(p->tint.w, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(p->words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p->steps, (std::vector<float>{0.5f, 1.0f}));
    // Default is layer 0 and ADDforce is layer 9, so exactly these two bits are set.
    EXPECT_EQ(p->mask, pf::layer_bit(0) | pf::layer_bit(9));
    EXPECT_EQ(p->spawn.name, "Crate");
    EXPECT_EQ(p->target.get(), game.find("Other"));
    ASSERT_TRUE(p->mark);
    EXPECT_EQ(p->mark->value, 7);
    ASSERT_EQ(p->group.size(), 2u);
    // The second entry was written as the path Root/Kid and must lead to the same object that
    // find_child returned.
    EXPECT_EQ(p->group[1].get(), kid);
    // The template link creates what it names.
    pf::Object* spawned = p->spawn.instantiate(game, {0, 5, 0}, pf::kIdentity);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->name(), "Crate");
    EXPECT_EQ(spawned->position(), pf::Vec3(0, 5, 0));
}

TEST_F(LayoutTest, TemplateObjectsKeepTheirTreeAndTakeOverrides) {
    auto path = write(R"({ "objects": [
      { "template": "Crate", "name": "Crate A", "position": [4, 0, 0],
        "components": { "LayoutProbe": { "speed": 9 }, "LayoutMark": { "value": 1 } } }
    ] })");
    pf::load_layout(game, path);
    // The name in the file replaces the one the template gave its root, so the object is found as
    // Crate A and not as Crate.
    pf::Object* a = game.find("Crate A");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a->find_child("Lid"), nullptr);
    std::vector<LayoutProbe*> probes;
    a->get_components(probes);
    ASSERT_EQ(probes.size(), 1u);  // the template's component got the override, no second one
    EXPECT_EQ(probes[0]->label, "from template");
    EXPECT_FLOAT_EQ(probes[0]->speed, 9.0f);
    // The template has no LayoutMark, so this component must have been added by the file's entry.
    EXPECT_NE(a->get_component<LayoutMark>(), nullptr);
    // Settings are in place before the created call; created and enabled ran once the layout stood.
    EXPECT_EQ(calls.created, 1);
    EXPECT_EQ(calls.enabled, 1);
    EXPECT_FLOAT_EQ(calls.speed_seen_at_create, 9.0f);
}

TEST_F(LayoutTest, LayoutTemplateRunsCreatedAndEnabledInsideTheCreateCall) {
    auto path = write(R"({ "objects": [
      { "name": "Turret", "children": [ { "name": "Gun", "components": { "LayoutProbe": { "speed": 3 } } } ] }
    ] })", "turret.json");
    // The count is checked after both this call and the next, so a single created call also shows
    // that registering built no probe of its own.
    pf::register_layout_template(game, "Turret", path);
    // The file gives Turret no pose, so the position and rotation checked below come from these
    // arguments.
    pf::Object* t = game.instantiate("Turret", {1, 2, 3}, pf::quat_from_euler({0, 45, 0}));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(calls.created, 1);
    EXPECT_EQ(calls.enabled, 1);
    EXPECT_EQ(calls.started, 0);  // first-frame set-up is never nested in the create call
    EXPECT_FLOAT_EQ(calls.speed_seen_at_create, 3.0f);
    EXPECT_EQ(t->position(), pf::Vec3(1, 2, 3));
    EXPECT_NEAR(t->euler().y, 45.0f, 1e-3f);
    game.step_frame();
    EXPECT_EQ(calls.started, 1);
    // A template may be created under a parent and more than once.
    pf::Object* holder = game.create_object("Holder");
    pf::Object* t2 = game.instantiate("Turret", holder);
    ASSERT_NE(t2, nullptr);
    EXPECT_EQ(t2->parent(), holder);
    EXPECT_EQ(calls.created, 2);
}

TEST_F(LayoutTest, ValidationBuildsNothing) {
    // A links to B, which follows it, so validation must know all names in the file before it
    // judges a link.
    auto path = write(R"({ "objects": [ { "name": "A", "components": { "LayoutProbe": { "target": "B" } } },
                                        { "name": "B" } ] })");
    const std::size_t before = game.object_count();
    EXPECT_NO_THROW(pf::validate_layout(game, path));
    EXPECT_EQ(game.object_count(), before);
    EXPECT_EQ(calls.created, 0);
}

struct Damage {
    const char* what;
    const char* json;
    const char* object;  // expected in the message ("" when the damage lies outside any object)
    // Written as Type.field for component data and as the plain key for an object's own settings,
    // such as position.
    const char* field;
};

// Each row damages an otherwise good file in one way.
const Damage kDamages[] = {
    {"unknown field", R"({"objects":[{"name":"Gun","components":{"LayoutProbe":{"sped":1}}}]})", "Gun", "LayoutProbe.sped"},
    {"wrong type", R"({"objects":[{"name":"Gun","components":{"LayoutProbe":{"speed":"fast"}}}]})", "Gun", "LayoutProbe.speed"},
    {"string for a bool", R"({"objects":[{"name":"Gun","components":{"LayoutProbe":{"flag":"yes"}}}]})", "Gun", "LayoutProbe.flag"},
    {"fraction for an int", R"({"objects":[{"name":"Gun","components":{"LayoutProbe":{"count":1.5}}}]})", "Gun", "LayoutProbe.count"},
    {"NaN", R"({"objects":[{"name":"Gun","components":{"LayoutProbe":{"speed":"NaN"}}}]})", "Gun", "LayoutProbe.speed"},
    {"NaN in a vector", R"({"objects":[{"name":"Gun","components":{"LayoutProbe":{"offset":[0,"nan",0]}}}]})", "Gun", "LayoutProbe.offset"},
    {"number beyond a double", R"({"objects":[{"name":"Gun","components":{"LayoutProbe":{"speed":1e999}}}]})", "", ""},
    {"float overflow", R"({"objects":[{"name":"Gun","components":{"LayoutProbe":{"speed":1e300}}}]})", "Gun", "LayoutProbe.speed"},
    {"NaN position", R"({"objects":[{"name":"Gun","position":[0,"NaN",0]}]})", "Gun", "position"},
    {"missing template", R"({"objects":[{"name":"Gun","template":"NoSuchThing"}]})", "Gun", "template"},
    {"missing template link", R"({"objects":[{"name":"Gun","components":{"LayoutProbe":{"spawn":"NoSuchThing"}}}]})", "Gun", "LayoutProbe.spawn"},
    {"unknown component type", R"({"objects":[{"name":"Gun","components":{"NoSuchType":{}}}]})", "Gun", "NoSuchType"},
    {"missing linked object", R"({"objects":[{"name":"Gun","components":{"LayoutProbe":{"target":"Nobody"}}}]})", "Gun", "LayoutProbe.target"},
    {"linked object lacks the component", R"({"objects":[{"name":"Gun","components":{"LayoutProbe":{"mark":"Gun"}}}]})", "Gun", "LayoutProbe.mark"},
    {"unknown object key", R"({"objects":[{"name":"Gun","postion":[0,0,0]}]})", "Gun", "postion"},
    {"unknown layer", R"({"objects":[{"name":"Gun","layer":"NoLayer"}]})", "Gun", "layer"},
    {"nested child field", R"({"objects":[{"name":"Turret","children":[{"name":"Gun","components":{"LayoutProbe":{"count":"x"}}}]}]})", "Turret/Gun", "LayoutProbe.count"},
    {"element of a list", R"({"objects":[{"name":"Gun","components":{"LayoutProbe":{"words":["a",3]}}}]})", "Gun", "LayoutProbe.words"},
    {"bad parent", R"({"objects":[{"name":"Gun","parent":"Nobody"}]})", "Gun", "parent"},
    {"malformed JSON", R"({"objects":[{"name":"Gun",}]})", "", ""},
    {"no objects list", R"({"things":[]})", "", ""},
};

TEST_F(LayoutTest, DamagedFilesFailAtLoadNamingFileObjectAndField) {
    // Each row passes through all three entry points, since registering a scene must refuse a
    // damaged file at once and not wait until the scene is loaded.
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.what);
        auto path = write(d.json, "damaged.json");
        const std::size_t before = game.object_count();
        for (int mode = 0; mode < 3; ++mode) {
            // Starts empty for each mode, so a message from the mode before cannot hide that this
            // one threw nothing.
            std::string message;
            try {
                if (mode == 0) pf::load_layout(game, path);
                if (mode == 1) pf::validate_layout(game, path);
                if (mode == 2) pf::register_layout_scene(game, "Damaged", path);
            } catch (const pf::ContentError& e) {
                // Other exception types are not caught here, so they leave the test body and fail
                // it.
                message = e.what();
            }
            ASSERT_FALSE(message.empty()) << "mode " << mode << " accepted the damaged file";
            EXPECT_NE(message.find("damaged.json"), std::string::npos) << message;
            if (*d.object) {
                // The quotes are part of the search: a message naming "Turret/Gun" does not match
                // "Gun", so a nested object must be reported by its full path.
                EXPECT_NE(message.find(std::string("\"") + d.object + "\""), std::string::npos) << message;
            }
            if (*d.field) {
                EXPECT_NE(message.find(std::string("\"") + d.field + "\""), std::string::npos) << message;
            }
        }
        // Registration in mode 2 threw, so the scene name must not have been left behind.
        EXPECT_FALSE(game.has_scene("Damaged"));
        // Nothing of a failed load stays in the scene, and no created call ran for it.
        game.step_frame();
        EXPECT_EQ(game.object_count(), before);
        EXPECT_EQ(game.find("Gun"), nullptr);
        EXPECT_EQ(calls.created, 0);
    }
}

TEST_F(LayoutTest, MissingFileIsAContentError) {
    // The file was never written. A failed read gives the same exception type as bad content, so
    // one catch covers both.
    EXPECT_THROW(pf::load_layout(game, dir.path() / "absent.json"), pf::ContentError);
}

}  // namespace
