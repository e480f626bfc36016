/*
 * Drives scene and template loading from JSON files written into a temporary asset root, then
 * inspects the live world, the Probe journal and the captured log. A scene file becomes a tree of
 * objects whose fields and references are filled in, and templates are merged in beneath the
 * overrides of the entry that names them. Faulty input is expected to cost a log line and the
 * faulty part, not the rest of the scene. The tests also cover when a scene switch takes effect
 * and which resource paths are accepted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "tests/TestNames.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A throwaway asset root with the files a test writes into it.
struct AssetRoot {
    TempFolder folder{"scene"};
    // Must stay below folder: members are initialised in the order they are declared, and this one
    // asks folder for its path.
    fs::path root = folder.Root();
    AssetRoot() {
        Resources::SetRoot(root);
        SceneManager::Reset();
    }
    void Write(const std::string& relative, const std::string& text) const { folder.Write(relative, text); }
};

// The fixture bases are constructed before assets, and capture starts only in SetUp, so anything
// logged while those are being built stays out of the exact log comparisons in the tests.
struct SceneLoaderTest : ::testing::Test, WorldFixture {
    AssetRoot assets;
    void SetUp() override { Log::StartCapture(); }
    void TearDown() override { Log::StopCapture(); }
};

// The camera comes first but refers to objects further down, so its references can only be
// resolved after the whole tree has been built. They are written both as a full path,
// Canvas/PopUps/PopUpPause, and as a bare name, PopUpPause, and the object they reach is inactive.
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [1, 2, -10],
   "components": [{"type": "Probe", "label": "camera", "intField": 4, "floatField": 0.5,
                   "target": "Canvas/PopUps/PopUpPause", "other": "Canvas", "targets": ["Canvas", "PopUpPause"]}]},
  {"name": "Canvas", "components": [{"type": "Probe", "label": "canvas"}],
   "children": [{"name": "PopUps", "children": [{"name": "PopUpPause", "active": false}]}]}
]})";

TEST_F(SceneLoaderTest, BuildsObjectsFieldsAndReferencesIncludingInactiveOnes) {
    assets.Write("scenes/Room.json", kScene);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Room"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Room");
    Object* camera = world.Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Tag(), "MainCamera");
    EXPECT_EQ(camera->LocalPosition(), (Vec3{1, 2, -10}));
    Probe* p = camera->Get<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->label, "camera");
    EXPECT_EQ(p->intField, 4);
    EXPECT_FLOAT_EQ(p->floatField, 0.5f);
    ASSERT_TRUE(p->target);
    EXPECT_EQ(p->target->Name(), "PopUpPause");
    EXPECT_FALSE(p->target->ActiveSelf());
    ASSERT_TRUE(p->other);
    // The file names only the object Canvas; the loader picks from it the behaviour that fits the
    // field's type, which is why the label read here is the one on Canvas.
    EXPECT_EQ(p->other->label, "canvas");
    ASSERT_EQ(p->targets.size(), 2u);
    EXPECT_EQ(p->targets[1]->Name(), "PopUpPause");
    // Created hooks ran for the active objects once everything existed, then the load notification.
    EXPECT_EQ(std::count(Probe::journal.begin(), Probe::journal.end(), "Main Camera:loaded Room"), 1);
    // The load's own line, and no fault.
    EXPECT_EQ(Log::Captured(), (std::vector<std::string>{"scene: Room"}));
}

// One faulty scene and a fragment of the log line it must cause. The fragments leave out what
// varies, such as the temporary folder's path after "is missing: ".
struct FaultCase {
    const char* scene;
    const char* expectedLine;
};

class SceneFaults : public SceneLoaderTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SceneFaults, NameTheFileObjectAndFieldAndSkipOnlyTheFaultyPart) {
    assets.Write("scenes/Bad.json", GetParam().scene);
    // Written for each case, though only the one with a Numbered child uses it. Its name is a
    // number, so the object keeps the default name Object, and that is the name its fault line
    // carries.
    assets.Write("templates/Numbered.json", R"({"name": 5, "components": [{"type": "Probe", "label": 3}]})");
    // The result is not checked here; finding Kept afterwards is what shows that the scene was
    // still built around the fault.
    SceneManager::LoadSceneNow("Bad");
    EXPECT_TRUE(Log::Contains(GetParam().expectedLine)) << (Log::Captured().empty() ? "(no log)" : Log::Captured()[0]);
    EXPECT_NE(world.Find("Kept"), nullptr);
}

// The numbers 1e39, -1e39 and 1e300 are valid JSON and fit a double, but lie beyond the largest
// float, about 3.4e38. They check that a value is refused when it would turn infinite on being
// narrowed, not only when it has the wrong type.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneFaults,
    ::testing::Values(
        FaultCase{R"({"objects":[{"name":"Kept","components":[{"type":"NoSuchClass"}]}]})",
                  "object 'Kept': field 'components' unknown class 'NoSuchClass'"},
        FaultCase{R"({"objects":[{"name":"Kept","components":[{"type":"Probe","bogus":1}]}]})",
                  "field 'Probe.bogus' is not a field of Probe"},
        FaultCase{R"({"objects":[{"name":"Kept","components":[{"type":"Probe","intField":"x"}]}]})",
                  "field 'intField' expects a whole number"},
        FaultCase{R"({"objects":[{"name":"Kept","components":[{"type":"Probe","target":"Nowhere"}]}]})",
                  "field 'target': no object at 'Nowhere'"},
        FaultCase{R"({"objects":[{"name":"Kept","position":"up"}]})", "field 'position' expects"},
        FaultCase{R"({"objects":[{"name":"Kept","layer":"NoLayer"}]})", "field 'layer' names no layer"},
        FaultCase{R"({"objects":[{"name":"Kept","template":"../outside"}]})",
                  "template '../outside' refused: not a resource path inside the assets"},
        FaultCase{R"({"objects":[{"name":"Kept","template":"Missing/Thing"}]})",
                  "template 'Missing/Thing' is missing: "},
        FaultCase{R"({"objects":[{"name":"Kept"},{"name":5}]})", "field 'name' expects a text"},
        FaultCase{R"({"objects":[{"name":"Kept","rotation":1e39}]})", "field 'rotation' expects degrees"},
        FaultCase{R"({"objects":[{"name":"Kept","scale":[1,1e300]}]})", "field 'scale' expects"},
        FaultCase{R"({"objects":[{"name":"Kept","components":[{"type":"Probe","floatField":-1e39}]}]})",
                  "field 'floatField' expects a finite number"},
        FaultCase{R"({"objects":[{"name":"Kept","tag":["MainCamera"]}]})", "field 'tag' expects a text"},
        FaultCase{R"({"objects":[{"name":"Kept","children":[{"template":"Numbered"}]}]})",
                  "Numbered.json: object 'Object': field 'name' expects a text"},
        // Reported once the file is built, long after the field's reader has gone.
        FaultCase{R"({"objects":[{"name":"Kept","components":[{"type":"Probe","other":"Plain"}]},{"name":"Plain"}]})",
                  "object 'Kept': field 'other' object 'Plain' has no behaviour of the field's type"}),
    [](const ::testing::TestParamInfo<FaultCase>& c) { return testnames::Numbered(c.param.expectedLine, c.index); });

TEST_F(SceneLoaderTest, BrokenOrMissingSceneLeavesTheCurrentOneRunning) {
    assets.Write("scenes/Good.json", R"({"objects":[{"name":"Kept"}]})");
    // The text breaks off in the middle of an object, so it fails in the JSON parser before any
    // object can be made from it.
    assets.Write("scenes/Broken.json", R"({"objects":[{"name":)");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Good"));
    EXPECT_FALSE(SceneManager::LoadScene("Map"));
    EXPECT_FALSE(SceneManager::LoadScene("Broken"));
    // Joined to the scenes folder this would lead back to the existing Good.json; it is refused
    // for its form, not because the file is absent.
    EXPECT_FALSE(SceneManager::LoadScene("../scenes/Good"));
    // A requested load waits for the end of a frame, so frames must pass before it is certain that
    // none of the refused requests was queued.
    Frames(2);
    EXPECT_NE(world.Find("Kept"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Good");
    EXPECT_TRUE(Log::Contains("scene 'Map' does not exist"));
    EXPECT_TRUE(Log::Contains("Broken.json: not valid JSON at byte"));
}

TEST_F(SceneLoaderTest, LoadHappensAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    assets.Write("scenes/A.json", R"({"objects":[{"name":"InA"}]})");
    assets.Write("scenes/B.json", R"({"objects":[{"name":"InB"}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("A"));
    // Made after scene A has loaded, so the only load notification it should receive is the one
    // for B, counted at the end.
    Probe* keeper = MakeProbe("Keeper");
    keeper->object().MarkPersistent();
    std::shared_ptr<const AsyncLoad> load = SceneManager::LoadSceneAsync("B");
    ASSERT_NE(load, nullptr);
    // While the load waits for the frame to end, progress stands at 0.9 and isDone is what tells
    // the caller that the scene has arrived.
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_NE(world.Find("InA"), nullptr);  // not before the frame ends
    Frames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(world.Find("InA"), nullptr);
    EXPECT_NE(world.Find("InB"), nullptr);
    EXPECT_NE(world.Find("Keeper"), nullptr);
    EXPECT_EQ(std::count(Probe::journal.begin(), Probe::journal.end(), "Keeper:loaded B"), 1);
}

// Follows one object through both layers. The template gives scale (2, 2, 1), label "tool" and
// intField 1; the scene entry changes the name, the position and intField to 9, so the label and
// scale must survive. The nested child works the same way: its entry's name Tip wins over the
// template's TipRoot.
TEST_F(SceneLoaderTest, TemplatesNestAndTakeOverrides) {
    assets.Write("templates/Prefabs/Tools/Duster.json",
                 R"({"name":"Duster","scale":[2,2,1],"components":[{"type":"Probe","label":"tool","intField":1}],
                     "children":[{"name":"Tip","template":"Prefabs/Tip"}]})");
    assets.Write("templates/Prefabs/Tip.json",
                 R"({"name":"TipRoot","components":[{"type":"Probe","label":"tip","target":"."}]})");
    assets.Write("scenes/S.json",
                 R"({"objects":[{"template":"Prefabs/Tools/Duster","name":"MyDuster","position":[3,0,0],
                                 "components":[{"type":"Probe","intField":9}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("S"));
    Object* duster = world.Find("MyDuster");
    ASSERT_NE(duster, nullptr);
    EXPECT_EQ(duster->LocalScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(duster->LocalPosition(), (Vec3{3, 0, 0}));
    ASSERT_EQ(duster->GetAll<Probe>().size(), 1u);  // the override met the template's own component
    EXPECT_EQ(duster->Get<Probe>()->label, "tool");
    EXPECT_EQ(duster->Get<Probe>()->intField, 9);
    Object* tip = duster->FindChild("Tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Get<Probe>()->target.Get(), tip);  // "." is the template's own root
    EXPECT_EQ(Log::Captured(), (std::vector<std::string>{"scene: S"}));

    // Created at run time with no overrides, so it keeps the template's name Duster. The scene's
    // copy must already be called MyDuster when its create hook runs, or the journal would hold
    // "Duster:create" twice.
    Object* second = Instantiate("Prefabs/Tools/Duster", duster);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Parent(), duster);
    EXPECT_EQ(std::count(Probe::journal.begin(), Probe::journal.end(), "Duster:create"), 1);
}

// Child entries are matched by name against the template's own children: a match is merged into
// the existing child, and the rest are appended in file order. The two entries called Text show
// that an appended child is not a target for later entries, since the second would otherwise merge
// into the first.
TEST_F(SceneLoaderTest, TemplateChildrenTakeOverridesByNameAndNewOnesFollow) {
    assets.Write("templates/Prefabs/Panel.json",
                 R"({"name":"Panel","children":[
                      {"name":"Body","children":[{"name":"Title","components":[{"type":"Probe","label":"title"}]},
                                                 {"name":"Close","active":false}]},
                      {"name":"Tip","components":[{"type":"Probe","label":"tip"}]}]})");
    assets.Write("templates/Prefabs/Tip.json", R"({"name":"TipRoot","components":[{"type":"Probe","label":"own"}]})");
    assets.Write("scenes/S.json",
                 R"({"objects":[{"template":"Prefabs/Panel","name":"Help","children":[
                      {"name":"Body","children":[
                         {"name":"Title","position":[0,5,0],"components":[{"type":"Probe","intField":7}]},
                         {"name":"Close","active":true},
                         {"name":"Text"},
                         {"name":"Text","children":[{"name":"Title"}]}]},
                      {"name":"Tip","template":"Prefabs/Tip"}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("S"));
    Object* body = world.Find("Help/Body");
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->ChildCount(), 4u);  // Title and Close overridden, two Texts added after them
    Object* title = body->Child(0);
    EXPECT_EQ(title->Name(), "Title");
    EXPECT_EQ(title->LocalPosition(), (Vec3{0, 5, 0}));
    ASSERT_EQ(title->GetAll<Probe>().size(), 1u);
    EXPECT_EQ(title->Get<Probe>()->label, "title");
    EXPECT_EQ(title->Get<Probe>()->intField, 7);
    // The template has Close inactive and the scene entry turns it on, so an override reaches the
    // active flag as well as components and position.
    EXPECT_TRUE(body->Child(1)->ActiveSelf());
    EXPECT_EQ(body->Child(2)->Name(), "Text");
    EXPECT_EQ(body->Child(3)->Name(), "Text");  // an added child is plain: its entries add, never override
    EXPECT_EQ(body->Child(3)->ChildCount(), 1u);
    // An entry with a template of its own is a new child beside the template's.
    Object* help = world.Find("Help");
    // Body, the template's Tip and the entry's new Tip. The shared name does not merge the last
    // two, because the entry brings its own template; their labels "tip" and "own" tell them
    // apart.
    ASSERT_EQ(help->ChildCount(), 3u);
    EXPECT_EQ(help->Child(1)->Get<Probe>()->label, "tip");
    EXPECT_EQ(help->Child(2)->Get<Probe>()->label, "own");
}

TEST_F(SceneLoaderTest, TemplateContainingItselfIsCut) {
    assets.Write("templates/Loop.json", R"({"name":"Loop","children":[{"template":"Loop"}]})");
    // Each Loop asks for another Loop as its child, so only a depth limit ends the building. The
    // outermost object is still returned, with the cut reported in the log.
    Object* o = Instantiate("Loop");
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(Log::Contains("nests too deep"));
}

// The check works on the text of the path alone, so no fixture or files are needed. Backslashes,
// drive prefixes, empty segments and a leading "./" are refused along with climbing out, while a
// dot inside a name, as in a.b, is fine.
TEST(ResourcesTest, PathsStayInsideTheAssetRoot) {
    for (const char* bad : {"../etc/passwd", "/etc/passwd", "a/../../b", "a\\b", "C:/x", "", "a//b", "./a"}) {
        EXPECT_FALSE(Resources::IsSafePath(bad)) << bad;
    }
    for (const char* good : {"Items/Room1/Pillow_A", "BGCompressed/Room1", "a.b"}) {
        EXPECT_TRUE(Resources::IsSafePath(good)) << good;
    }
}

}  // namespace
