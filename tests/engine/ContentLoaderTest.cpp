/*
 * Tests how ContentLoader turns JSON scene and template files into objects, components and
 * references, and how it refuses bad content. The test components describe their fields to the
 * loader, and ContentFolder writes small content trees to the temp directory for it to read. A
 * load makes the objects, resolves the references between them and runs the creation step, while
 * Start waits for a scene step. A load that fails throws a ContentError and must leave the scene
 * and its templates as they were.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "app/common/AppKinds.h"
#include "platform/content/ComponentKinds.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

enum class Mood { Calm, Stormy };

// A small component for others to point at: a Ref<Target> field is written as an object's path and
// resolves to the Target on that object.
class Target : public Component {
public:
    int Level = 0;
    // Describe is what lets a file set a field. A key it does not list is an error, and the
    // message names the fields that are listed.
    static void Describe(FieldList<Target>& fields) { fields.Add("Level", &Target::Level); }
};

// Holds one field of every stored type and records its lifecycle.
class Holder : public Component {
public:
    float Speed = 0.0f;
    int Count = 0;
    bool Flag = false;
    std::string Label;
    glm::vec3 Offset{0.0f};
    glm::vec4 Tint{0.0f};
    Mood Weather = Mood::Calm;
    // Refs are written as paths that start at a top-level object of the same file, or at the
    // template's own root.
    Ref<GameObject> Other;
    Ref<Target> Aim;
    // Written as a template's path without folder prefix or extension, such as Houses/House1.
    // Templates may point at each other, or at themselves, through this field.
    TemplateRef Piece;
    TemplateRef Part; // copied at creation
    std::vector<Ref<GameObject>> Others;
    std::vector<int> Levels;

    std::vector<std::string>* Journal = nullptr;
    // Noted during Awake, since a check made after the load could not tell whether the reference
    // was there in time.
    bool SawOtherAtAwake = false;

    static void Describe(FieldList<Holder>& fields) {
        fields.Add("Speed", &Holder::Speed);
        fields.Add("Count", &Holder::Count);
        fields.Add("Flag", &Holder::Flag);
        fields.Add("Label", &Holder::Label);
        fields.Add("Offset", &Holder::Offset);
        fields.Add("Tint", &Holder::Tint);
        // The file holds the enumerator's name. These names are also listed, in this order, in the
        // message for an unknown one.
        fields.Enum("Weather", &Holder::Weather, {{"Calm", Mood::Calm}, {"Stormy", Mood::Stormy}});
        fields.Add("Other", &Holder::Other);
        fields.Add("Aim", &Holder::Aim);
        fields.Add("Piece", &Holder::Piece);
        // Registered apart from Piece because a template copied at creation must not lead back to
        // itself: that would copy without end, so the loader refuses such a circle.
        fields.AddCopiedAtCreation("Part", &Holder::Part);
        fields.Add("Others", &Holder::Others);
        fields.Add("Levels", &Holder::Levels);
    }

    // Static, because the loader makes the components and a test has no chance to hand each one
    // its journal before Awake.
    static std::vector<std::string>* SharedJournal;

protected:
    void Awake() override {
        SawOtherAtAwake = static_cast<bool>(Other);
        Note("awake");
    }
    void Start() override { Note("start"); }

private:
    void Note(const char* what) {
        // Without a journal nothing is recorded, so tests that do not care about the order need no
        // set-up.
        if (SharedJournal)
            SharedJournal->push_back(Object().Name() + ":" + what);
    }
};

std::vector<std::string>* Holder::SharedJournal = nullptr;

// Finds a child by path when created, as panels do.
class Binder : public Component {
public:
    // The path is relative to the component's own object. A load fails if no such child exists
    // when the bindings are checked.
    static void Describe(FieldList<Binder>& fields) { fields.Binds("Top/Money"); }
};

// SetUp calls this before each test in the same process, so registering a kind again under its
// name has to be accepted.
void RegisterTestKinds() {
    ComponentKinds::Register<Target>("ContentTarget");
    ComponentKinds::Register<Holder>("ContentHolder");
    ComponentKinds::Register<Binder>("ContentBinder");
}

// A content folder in the temp directory, removed afterwards.
class ContentFolder {
public:
    ContentFolder() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // The test name, process id and object address keep folders apart between tests, between
        // processes running at once, and between two folders of one test.
        Root = fs::temp_directory_path() /
               ("tidetown-content-" + std::string(test->name()) + "-" + std::to_string(getpid()) +
                "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(Root);
        fs::create_directories(Root);
    }
    ~ContentFolder() { fs::remove_all(Root); }

    void Write(const std::string& relative, const std::string& text) const {
        const fs::path file = Root / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    fs::path Root;
};

class ContentLoaderTest : public testing::Test {
protected:
    void SetUp() override { RegisterTestKinds(); }
    World world;
    Scene& scene = world.GetScene();
};

} // namespace

TEST_F(ContentLoaderTest, ReadsPlacementFlagsAndEveryFieldType) {
    // Loads from text alone, with no content folder. The last argument stands in for the file
    // name.
    const LoadedContent loaded = ContentLoader::LoadSceneText(scene, R"({
      "objects": [
        {"name": "Map", "layer": 6, "position": [1, 2, 3], "rotation": [0, 90, 0],
         "scale": [2, 2, 2], "surviveSceneLoads": true,
         "//": "notes like this one are skipped",
         "children": [
           {"name": "Block", "active": false,
            "components": [{"kind": "ContentTarget", "Level": 4, "enabled": false}]},
           {"name": "Holder", "components": [{
             "kind": "ContentHolder", "Speed": 2.5, "Count": -3, "Flag": true, "Label": "lv1",
             "Offset": [0, 3, 0], "Tint": "#FF8000", "Weather": "Stormy",
             "Other": "Map/Block", "Aim": "Map/Block", "Others": ["Map", null, "Map/Holder"],
             "Levels": [1, 2, 3]}]}
         ]}
      ]})",
                                                              "inline.json");
    ASSERT_EQ(loaded.Roots.size(), 1u);
    GameObject& map = *loaded.Roots[0];
    EXPECT_EQ(scene.Find("Map"), &map);
    EXPECT_EQ(map.Layer(), 6);
    EXPECT_EQ(map.LocalPosition(), glm::vec3(1, 2, 3));
    // Compared with a tolerance, as turning angles into a rotation and back rounds them.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(map.LocalEulerAngles(), glm::vec3(0, 90, 0), 1e-3f)));
    EXPECT_EQ(map.LocalScale(), glm::vec3(2, 2, 2));
    EXPECT_TRUE(map.SurvivesSceneLoads());

    GameObject& block = *map.Find("Block");
    EXPECT_FALSE(block.ActiveSelf());
    EXPECT_EQ(block.GetComponent<Target>()->Level, 4);
    // enabled is accepted for a component although Target does not describe it, and it is separate
    // from the object's own active flag.
    EXPECT_FALSE(block.GetComponent<Target>()->Enabled());

    const Holder& h = *map.Find("Holder")->GetComponent<Holder>();
    EXPECT_EQ(h.Speed, 2.5f);
    EXPECT_EQ(h.Count, -3);
    EXPECT_TRUE(h.Flag);
    EXPECT_EQ(h.Label, "lv1");
    EXPECT_EQ(h.Offset, glm::vec3(0, 3, 0));
    // Each pair of hex digits is divided by 255: FF gives 1, 80 is 128 and gives about 0.502, and
    // 00 gives 0. Alpha is left out of the text and becomes 1.
    EXPECT_EQ(h.Tint, glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(h.Weather, Mood::Stormy);
    // Block is inactive, so this also shows that paths reach inactive objects.
    EXPECT_EQ(h.Other.Get(), &block);
    EXPECT_EQ(h.Aim.Get(), block.GetComponent<Target>());
    ASSERT_EQ(h.Others.size(), 3u);
    EXPECT_EQ(h.Others[0].Get(), &map);
    // A null in the list keeps its place as an empty reference, so the positions of the later
    // items still match the file.
    EXPECT_EQ(h.Others[1].Get(), nullptr);
    EXPECT_EQ(h.Others[2].Get(), map.Find("Holder"));
    EXPECT_EQ(h.Levels, (std::vector<int>{1, 2, 3}));
}

TEST_F(ContentLoaderTest, EveryCreationStepRunsBeforeAnyStartAndSeesResolvedReferences) {
    std::vector<std::string> journal;
    // Set before the load because Awake is expected during it, and cleared after the step because
    // the journal is a local that components must not write to later.
    Holder::SharedJournal = &journal;
    // A points at B, which comes later in the file, and B points back. Neither order of creation
    // could satisfy both, so references have to be resolved after all objects exist and before the
    // first Awake.
    ContentLoader::LoadSceneText(scene, R"({"objects": [
        {"name": "A", "components": [{"kind": "ContentHolder", "Other": "B"}]},
        {"name": "B", "components": [{"kind": "ContentHolder", "Other": "A"}]}]})",
                                 "inline.json");
    scene.Step(1.0f / 60.0f);
    Holder::SharedJournal = nullptr;
    EXPECT_EQ(journal, (std::vector<std::string>{"A:awake", "B:awake", "A:start", "B:start"}));
    EXPECT_TRUE(scene.Find("A")->GetComponent<Holder>()->SawOtherAtAwake);
    EXPECT_TRUE(scene.Find("B")->GetComponent<Holder>()->SawOtherAtAwake);
}

TEST_F(ContentLoaderTest, TemplatesLoadByPathAndReferenceEachOther) {
    ContentFolder folder;
    // Other starts with House1, the name the template takes from its file, and Piece names a
    // template that comes later in the list. Both must resolve whatever the order of reading.
    folder.Write("templates/Houses/House1.json", R"({
        "components": [{"kind": "ContentHolder", "Piece": "Houses/House2", "Other": "House1/Roof"}],
        "children": [{"name": "Roof", "position": [0, 2, 0]}]})");
    folder.Write("templates/Houses/House2.json", R"({"name": "Big", "layer": 3})");
    // Only the JSON files count as templates, so this one must not show up among the paths below.
    folder.Write("templates/Houses/notes.txt", "not content");
    folder.Write("scene.json", R"({"objects": [
        {"name": "Factory", "components": [{"kind": "ContentHolder", "Piece": "Houses/House1"}]}]})");

    const LoadedContent loaded = ContentLoader(folder.Root).Load(scene);
    EXPECT_EQ(loaded.Templates, (std::vector<std::string>{"Houses/House1", "Houses/House2"}));
    EXPECT_EQ(scene.Templates().Paths(), loaded.Templates);
    const GameObject& house1 = *scene.Templates().Find("Houses/House1");
    EXPECT_EQ(house1.Name(), "House1") << "a template is named after its file by default";
    EXPECT_EQ(scene.Templates().Find("Houses/House2")->Name(), "Big");

    const Holder& factory = *scene.Find("Factory")->GetComponent<Holder>();
    EXPECT_EQ(factory.Piece.Get(), &house1);
    EXPECT_EQ(factory.Piece.Path(), "Houses/House1");
    EXPECT_EQ(house1.GetComponent<Holder>()->Piece.Get(), scene.Templates().Find("Houses/House2"));

    // A copy's inner reference points into the copy.
    GameObject& copy = scene.Instantiate(*factory.Piece);
    // The template's Other points at the template's own Roof. Had the copy kept that pointer, it
    // would change the template instead of itself.
    EXPECT_EQ(copy.GetComponent<Holder>()->Other.Get(), copy.Find("Roof"));
    EXPECT_EQ(copy.Find("Roof")->LocalPosition(), glm::vec3(0, 2, 0));
}

TEST_F(ContentLoaderTest, SceneObjectsCanBeCopiesOfTemplates) {
    ContentFolder folder;
    // Piece names the very template it stands in. That is allowed because the field is only a
    // reference and nothing is copied until somebody asks for it.
    folder.Write("templates/Blocks/Plain.json", R"({
        "layer": 6, "scale": [2, 1, 2],
        "components": [{"kind": "ContentHolder", "Other": "Plain/Anchor", "Piece": "Blocks/Plain"}],
        "children": [{"name": "Anchor", "position": [0, 1, 0]}]})");
    // Block1 is a copy with its own name, position, component and child, while the second copy
    // sets nothing. Pointer refers to a child that exists only through the template, so copies
    // have to be made before scene paths are resolved.
    folder.Write("scene.json", R"({"objects": [{"name": "Map", "children": [
        {"template": "Blocks/Plain", "name": "Block1", "position": [3, 0, 0],
         "components": [{"kind": "ContentTarget", "Level": 2}],
         "children": [{"name": "Sign"}]},
        {"template": "Blocks/Plain"},
        {"name": "Pointer", "components": [{"kind": "ContentHolder", "Other": "Map/Block1/Anchor"}]}
      ]}]})");

    ContentLoader(folder.Root).Load(scene);
    GameObject& block = *scene.Find("Map/Block1");
    EXPECT_EQ(block.Layer(), 6) << "the template's own placement stays unless the copy sets it";
    EXPECT_EQ(block.LocalScale(), glm::vec3(2, 1, 2));
    EXPECT_EQ(block.LocalPosition(), glm::vec3(3, 0, 0));
    // The template wrote this path as Plain/Anchor, but the copy is called Block1. The reference
    // still leads to the copy's own child, so it is carried over by object and not by name.
    EXPECT_EQ(block.GetComponent<Holder>()->Other.Get(), block.Find("Anchor"));
    EXPECT_EQ(block.GetComponent<Holder>()->Piece.Get(), scene.Templates().Find("Blocks/Plain"));
    // Components listed in the scene file are added to those of the template, so the block has
    // both a Holder and a Target.
    EXPECT_EQ(block.GetComponent<Target>()->Level, 2);
    EXPECT_NE(block.Find("Sign"), nullptr);
    EXPECT_NE(scene.Find("Map/Plain/Anchor"), nullptr)
        << "an unnamed copy keeps the template's name";
    EXPECT_EQ(scene.Find("Map/Pointer")->GetComponent<Holder>()->Other.Get(), block.Find("Anchor"));
    // A copy placed by a scene file goes through the creation step like any other object of the
    // load.
    EXPECT_TRUE(block.GetComponent<Holder>()->Awakened());
}

TEST_F(ContentLoaderTest, BoundChildrenAreLookedForOnceTheWholeLoadExists) {
    ContentFolder folder;
    folder.Write("templates/UI/Whole.json", R"({"children": [{"name": "Top",
        "children": [{"name": "Money"}]}]})");
    // Copy gets its Binder from the scene file and the bound child from the template, while Panel
    // has both in the scene file. Checking the binding before the copy is complete would refuse
    // the first one.
    folder.Write("scene.json", R"({"objects": [
        {"template": "UI/Whole", "name": "Copy", "components": [{"kind": "ContentBinder"}]},
        {"name": "Panel", "components": [{"kind": "ContentBinder"}],
         "children": [{"name": "Top", "children": [{"name": "Money"}]}]}]})");
    ContentLoader(folder.Root).Load(scene);
    EXPECT_NE(scene.Find("Copy")->GetComponent<Binder>(), nullptr);
    EXPECT_NE(scene.Find("Panel")->GetComponent<Binder>(), nullptr);
}

TEST_F(ContentLoaderTest, MissingTemplatesFolderMeansNoTemplates) {
    ContentFolder folder;
    folder.Write("scene.json", R"({"objects": []})");
    // The folder has a scene file and no templates directory, which must count as an empty library
    // and not as a missing file.
    const LoadedContent loaded = ContentLoader(folder.Root).Load(scene);
    EXPECT_TRUE(loaded.Roots.empty());
    EXPECT_TRUE(loaded.Templates.empty());
}

// Nested("[", 3, "]") gives "[[[]]]". The text is built in loops, so even 100000 levels cost the
// test itself no stack.
std::string Nested(const std::string& open, int levels, const std::string& close) {
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += open;
    for (int i = 0; i < levels; ++i)
        text += close;
    return text;
}

// Each bad folder gives one message naming the file, the object, the component and the field;
// nothing of it reaches the scene, and what the scene held before stays.
TEST_F(ContentLoaderTest, BadContentStopsTheLoadWithOneClearMessage) {
    struct Case {
        // Shown in the trace when the case fails, since all cases share the same checks.
        const char* Name;
        // Relative path and text of each file to write. An empty map gives an empty folder, as the
        // missing file case needs.
        std::map<std::string, std::string> Files;
        // Compared in full, so a change to the wording, or to the layout of a case's text, means
        // changing this too.
        std::string Expected; // after "<folder>/"
    };
    // A valid scene for the cases whose fault lies in a template. Its object Fine must not reach
    // the scene either, although nothing is wrong with it.
    const std::string good = R"({"objects": [{"name": "Fine"}]})";
    // Number limits: 3000000000 exceeds a 32-bit int, 1e39 fits a double but not a float, and
    // 1e400 fits neither, so it is reported by line and column instead of by field. For nested
    // children, the outer brace is level 1 and each repeat of 27 characters adds two. After 127
    // repeats the depth is 255; the next [ makes 256 and its { 257, at column 12 + 127 * 27 + 2 =
    // 3443. For Levels, 80 characters hold 5 levels, so the 252nd bracket is one too many, at
    // column 332.
    const std::vector<Case> cases = {
        {"malformed JSON",
         {{"scene.json", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}"}},
         "scene.json:2:16: malformed JSON: syntax error while parsing object key - unexpected "
         "','; expected string literal"},
        {"missing file", {}, "scene.json: file not found"},
        {"key given twice",
         {{"scene.json", R"({"objects": [{"name": "Map", "children": [
             {"name": "Block3", "position": [0, 0, 0], "position": [1, 0, 0]}]}]})"}},
         "scene.json: object \"Map/Block3\": key \"position\" appears twice"},
        {"unknown kind",
         {{"scene.json", R"({"objects": [{"name": "Map", "components": [
             {"kind": "ContentTarget"}, {"kind": "BoxColider"}]}]})"}},
         "scene.json: object \"Map\", component 2: unknown kind \"BoxColider\" (did you mean "
         "\"BoxCollider\"?)"},
        {"unknown field",
         {{"scene.json",
           R"({"objects": [{"name": "Map", "components": [{"kind": "ContentTarget", "Lvl": 2}]}]})"}},
         "scene.json: object \"Map\", component ContentTarget, field \"Lvl\": unknown field "
         "(ContentTarget has Level, and enabled)"},
        {"wrong type",
         {{"scene.json", R"({"objects": [{"name": "Map", "children": [{"name": "Block3",
             "components": [{"kind": "ContentHolder", "Offset": "big"}]}]}]})"}},
         "scene.json: object \"Map/Block3\", component ContentHolder, field \"Offset\": "
         "expected [x, y, z], got \"big\""},
        {"wrong type in a list",
         {{"scene.json", R"({"objects": [{"name": "Map",
             "components": [{"kind": "ContentHolder", "Levels": [1, 2.5]}]}]})"}},
         "scene.json: object \"Map\", component ContentHolder, field \"Levels\": item 1: "
         "expected an integer, got 2.5"},
        {"integer out of range",
         {{"scene.json", R"({"objects": [{"name": "Map",
             "components": [{"kind": "ContentHolder", "Count": 3000000000}]}]})"}},
         "scene.json: object \"Map\", component ContentHolder, field \"Count\": expected an "
         "integer, got 3000000000"},
        {"number out of range",
         {{"scene.json", R"({"objects": [{"name": "Map",
             "components": [{"kind": "ContentHolder", "Speed": 1e39}]}]})"}},
         "scene.json: object \"Map\", component ContentHolder, field \"Speed\": expected a "
         "number, got 1e+39"},
        {"copy of a missing template",
         {{"scene.json", R"({"objects": [{"name": "Map", "children": [
             {"name": "Block1"}, {"template": "Blocks/Plain"}]}]})"}},
         "scene.json: child 2 of \"Map\": field \"template\": no template \"Blocks/Plain\""},
        {"copy inside a template",
         {{"scene.json", good},
          {"templates/A.json", "{}"},
          {"templates/B.json", R"({"children": [{"template": "A"}]})"}},
         "templates/B.json: child 1 of \"B\": field \"template\": copies of templates belong in "
         "scene files, not in templates"},
        {"unknown enumerator",
         {{"scene.json", R"({"objects": [{"name": "Map",
             "components": [{"kind": "ContentHolder", "Weather": "Foggy"}]}]})"}},
         "scene.json: object \"Map\", component ContentHolder, field \"Weather\": expected one "
         "of Calm, Stormy, got \"Foggy\""},
        {"bad placement",
         {{"scene.json", R"({"objects": [{"name": "Map", "position": [1, 2]}]})"}},
         "scene.json: object \"Map\", field \"position\": expected [x, y, z], got [1,2]"},
        {"bad layer",
         {{"scene.json", R"({"objects": [{"name": "Map", "layer": 32}]})"}},
         "scene.json: object \"Map\", field \"layer\": expected a layer from 0 to 31, got 32"},
        {"unknown object key",
         {{"scene.json", R"({"objects": [{"name": "Map", "postion": [0, 0, 0]}]})"}},
         "scene.json: object \"Map\", field \"postion\": unknown key (an object has name, "
         "template, active, layer, position, rotation, scale, surviveSceneLoads, components, "
         "children)"},
        {"missing name",
         {{"scene.json", R"({"objects": [{"name": "Map", "children": [{"layer": 2}]}]})"}},
         "scene.json: child 1 of \"Map\": missing \"name\""},
        {"slash in a name",
         {{"scene.json", R"({"objects": [{"name": "Map/Cube"}]})"}},
         "scene.json: object 1: the name \"Map/Cube\" contains '/', which separates names in "
         "paths"},
        {"dangling reference",
         {{"scene.json", R"({"objects": [{"name": "Map", "children": [{"name": "Block"}],
             "components": [{"kind": "ContentHolder", "Other": "Map/Blok"}]}]})"}},
         "scene.json: object \"Map\", component ContentHolder, field \"Other\": no object "
         "\"Map/Blok\" in this file (paths start with a top-level object's name)"},
        {"reference to a missing component",
         {{"scene.json", R"({"objects": [{"name": "Map",
             "components": [{"kind": "ContentHolder", "Aim": "Map"}]}]})"}},
         "scene.json: object \"Map\", component ContentHolder, field \"Aim\": expected an "
         "object with a ContentTarget component at \"Map\""},
        {"ambiguous reference",
         {{"scene.json", R"({"objects": [{"name": "Block"}, {"name": "Block"},
             {"name": "Map", "components": [{"kind": "ContentHolder", "Other": "Block"}]}]})"}},
         "scene.json: object \"Map\", component ContentHolder, field \"Other\": \"Block\" names "
         "more than one object"},
        {"missing template",
         {{"templates/Houses/House1.json", "{}"}, {"scene.json", R"({"objects": [{"name": "Factory",
             "components": [{"kind": "ContentHolder", "Piece": "Houses/House9"}]}]})"}},
         "scene.json: object \"Factory\", component ContentHolder, field \"Piece\": no "
         "template \"Houses/House9\""},
        {"bad template file",
         {{"scene.json", good},
          {"templates/UI/MainPanel.json",
           R"({"children": [{"name": "Top", "components": [{"kind": "ContentTarget", "Level": "x"}]}]})"}},
         "templates/UI/MainPanel.json: object \"MainPanel/Top\", component ContentTarget, field "
         "\"Level\": expected an integer, got \"x\""},
        {"reference across files",
         {{"scene.json", good},
          {"templates/House.json",
           R"({"components": [{"kind": "ContentHolder", "Other": "Fine"}]})"}},
         "templates/House.json: object \"House\", component ContentHolder, field \"Other\": no "
         "object \"Fine\" in this file (paths start with a top-level object's name)"},
        {"bound child missing from a template",
         {{"scene.json", good},
          {"templates/UI/MainPanel.json",
           R"({"components": [{"kind": "ContentBinder"}], "children": [{"name": "Top"}]})"}},
         "templates/UI/MainPanel.json: object \"MainPanel\", component ContentBinder: missing "
         "child \"Top/Money\", which ContentBinder binds"},
        {"scene file not an object",
         {{"scene.json", "[1, 2]"}},
         "scene.json: expected an object with \"objects\": [...] at the top"},
        {"template copying itself at creation",
         {{"scene.json", good},
          {"templates/Houses/House1.json",
           R"({"children": [{"name": "Roof", "components": [{"kind": "ContentHolder",
               "Part": "Houses/House1"}]}]})"}},
         "templates/Houses/House1.json: object \"House1/Roof\", component ContentHolder, field "
         "\"Part\": templates copy each other without end when created: \"Houses/House1\" -> "
         "\"Houses/House1\""},
        {"templates copying each other at creation",
         {{"scene.json", good},
          {"templates/A.json", R"({"components": [{"kind": "ContentHolder", "Part": "B"}]})"},
          {"templates/B.json", R"({"components": [{"kind": "ContentHolder", "Part": "C",
               "Piece": "A"}]})"},
          {"templates/C.json", R"({"components": [{"kind": "ContentHolder", "Part": "A"}]})"}},
         "templates/C.json: object \"C\", component ContentHolder, field \"Part\": templates copy "
         "each other without end when created: \"A\" -> \"B\" -> \"C\" -> \"A\""},
        {"number beyond a double",
         {{"scene.json", "{\"objects\": [{\"name\": \"Map\",\n  \"position\": [1e400, 0, 0]}]}"}},
         "scene.json:2:20: the number 1e400 is too large (numbers stay within about 1.8e308)"},
        {"children nested too deep",
         {{"scene.json",
           "{\"objects\": " + Nested("[{\"name\": \"A\", \"children\": ", 20000, "]}]") + "}"}},
         "scene.json:1:3443: nested deeper than 256 levels of [ and {"},
        {"field value nested too deep",
         {{"scene.json", "{\"objects\": [{\"name\": \"Map\", \"components\": [{\"kind\": "
                         "\"ContentHolder\", \"Levels\": " +
                             Nested("[", 100000, "]") + "}]}]}"}},
         "scene.json:1:332: nested deeper than 256 levels of [ and {"},
        {"huge and unprintable values are quoted short",
         {{"scene.json",
           "{\"objects\": [{\"name\": \"Map\", \"" + std::string(5000, 'k') + "\\u0007\": 1}]}"}},
         "scene.json: object \"Map\", field \"" + std::string(120, 'k') +
             "...\": unknown key (an object has name, template, active, layer, position, rotation, "
             "scale, surviveSceneLoads, components, children)"},
        {"huge value in a message",
         {{"scene.json", "{\"objects\": [{\"name\": \"Map\", \"position\": \"" +
                             std::string(1000000, 'x') + "\"}]}"}},
         "scene.json: object \"Map\", field \"position\": expected [x, y, z], got \"" +
             std::string(36, 'x') + "..."},
        {"huge token in a syntax error",
         {{"scene.json", "{\"objects\": [\"" + std::string(1000000, 'a') + "\\q\"]}"}},
         "scene.json:1:1000016: malformed JSON: syntax error while parsing value - invalid "
         "string: forbidden character after backslash; last read: '\\\"" +
             std::string(59, 'a') + "...'"},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ContentFolder folder;
        for (const auto& [file, text] : c.Files)
            folder.Write(file, text);
        // A new world for each case, so that what one failed load might leave behind cannot spoil
        // the next.
        World targetWorld;
        Scene& target = targetWorld.GetScene();
        // An object and a template from before the load, to show that a failure neither removes
        // them nor adds to them.
        GameObject& before = target.CreateObject("Before");
        target.Templates().Add("Old", GameObject::CreateDetached("Old"));

        try {
            ContentLoader(folder.Root).Load(target);
            // Records the failure without leaving the loop, so the checks on the scene still run.
            // An exception of another type is not caught and fails the whole test.
            ADD_FAILURE() << "loaded without an error";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.what(), folder.Root.generic_string() + "/" + c.Expected);
        }
        EXPECT_EQ(target.RootCount(), 1);
        EXPECT_EQ(target.GetRoot(0), &before);
        EXPECT_EQ(target.Templates().Paths(), (std::vector<std::string>{"Old"}));
        // Before has no components, so a single one left from the failed load would be counted
        // here.
        EXPECT_EQ(target.ComponentCount(), 0u);
    }
}

TEST_F(ContentLoaderTest, ATemplateLinkedFromOutsideTheContentFolderIsRefused) {
    ContentFolder outside;
    outside.Write("House.json", "{}");
    ContentFolder folder;
    folder.Write("scene.json", R"({"objects": []})");
    // Made by hand because nothing is written into it; the link below needs its folder to exist.
    fs::create_directories(folder.Root / "templates");
    // By its name the file is inside the folder, and it is a valid template. Only following the
    // link shows that it lies elsewhere.
    fs::create_symlink(outside.Root / "House.json", folder.Root / "templates" / "House.json");
    try {
        ContentLoader(folder.Root).Load(scene);
        ADD_FAILURE() << "loaded a template from outside the content folder";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.what(), (folder.Root / "templates/House.json").generic_string() +
                                    ": leads out of the content folder (a link to a file "
                                    "elsewhere)");
    }
    // The library must still be empty, so the linked template was not added before the refusal.
    EXPECT_EQ(scene.Templates().Paths(), std::vector<std::string>{});
}

TEST_F(ContentLoaderTest, ASceneNamedFromOutsideStaysInsideTheContentFolder) {
    ContentFolder outside;
    // A valid scene that really exists, so a refusal below cannot be put down to a missing or
    // broken file. Its object's name shows whether it was loaded after all.
    outside.Write("scene.json", R"({"objects": [{"name": "Elsewhere"}]})");
    ContentFolder folder;
    folder.Write("scene.json", R"({"objects": []})");
    fs::create_symlink(outside.Root / "scene.json", folder.Root / "linked.json");
    // The names try a relative path up and across to the other folder, absolute paths, a link that
    // leads outside, a path to a save file and a name of 5000 characters. All must end in the same
    // refusal.
    const struct {
        std::string Scene;
        std::string Error;
    } cases[] = {
        {"../" + outside.Root.filename().string() + "/scene.json",
         "not a file inside the content folder"},
        {(outside.Root / "scene.json").string(), "not a file inside the content folder"},
        {"/etc/passwd", "not a file inside the content folder"},
        {"linked.json", "not a file inside the content folder"},
        {"../save/progress.db", "not a file inside the content folder"},
        {std::string(5000, 'a'), "not a file inside the content folder"},
    };
    for (const auto& c : cases) {
        // Cut to 80 characters, because one of the names is 5000 long.
        SCOPED_TRACE(c.Scene.substr(0, 80));
        try {
            ContentLoader(folder.Root).Load(scene, c.Scene);
            ADD_FAILURE() << "loaded a scene outside the content folder";
        } catch (const ContentError& error) {
            const std::string message = error.what();
            // Searched for rather than compared, since the rest of the message is not pinned down
            // here.
            EXPECT_NE(message.find(c.Error), std::string::npos) << message;
            // Quoting the 5000-character name in full would break this limit, so the message has
            // to shorten it.
            EXPECT_LT(message.size(), 400u) << "the name quoted as an excerpt";
        }
        // The scene is shared by all cases, so an object let in by one of them would be reported
        // from there on.
        EXPECT_EQ(scene.Find("Elsewhere"), nullptr);
    }
}

TEST(ContentFiles, TheShippedContentLoads) {
    // The shipped files use the app's own kinds, so these are registered in place of the test
    // kinds, and again before the load.
    RegisterAppKinds();
    World world;
    Scene& scene = world.GetScene();
    const LoadedContent loaded =
        ContentLoader(fs::path(TIDETOWN_SOURCE_DIR) / "content").Load(scene, "sample.json");
    EXPECT_FALSE(loaded.Roots.empty());
    EXPECT_NE(Camera::FindMain(scene), nullptr);
    // Collider fields from the files reach the physics queries.
    RaycastHit hit;
    // The ray starts at height 5 and goes straight down for up to 10 units. The mask 1u << 7 lets
    // it meet layer 7 alone, so the hit on Block3 needs both its collider and its layer to have
    // come through from the file.
    ASSERT_TRUE(scene.GetPhysics().Raycast(Ray{{1.1f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}, 10.0f,
                                           1u << 7, hit));
    EXPECT_EQ(hit.Object, scene.Find("Map/Island1/Block3"));
    // Having loaded, a template has not yet been copied into the scene. Making one of each runs
    // their creation steps, and the ten frames after it give the copies time to start and update;
    // the test passes if nothing fails on the way.
    for (const std::string& path : loaded.Templates)
        scene.Instantiate(*scene.Templates().Find(path));
    for (int i = 0; i < 10; ++i)
        scene.Step(1.0f / 60.0f);
}
