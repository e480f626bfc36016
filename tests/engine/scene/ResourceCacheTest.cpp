#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/scene/ResourceCache.h"
#include "engine/scene/Resources.h"
#include "tests/TestNames.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using Kind = Resources::Kind;

// A fresh asset root, and a cache of texts that counts the files it reads.
class ResourceCacheTest : public ::testing::Test {
protected:
    ResourceCacheTest() {
        previous = Resources::Root();
        Resources::SetRoot(folder.Root());
        Log::StartCapture();
    }
    ~ResourceCacheTest() override {
        Log::StopCapture();
        Resources::SetRoot(previous);
    }

    std::shared_ptr<const std::string> ReadText(const std::filesystem::path& file, std::string& error) {
        ++reads;
        std::string text;
        if (!TextFile::Read(file, text, error)) return nullptr;
        if (text == "broken") {
            error = file.string() + ": broken";
            return nullptr;
        }
        return std::make_shared<const std::string>(text);
    }

    TempFolder folder{"resources"};
    std::filesystem::path previous;
    int reads = 0;
    ResourceCache<std::string> texts{[this](Kind, const std::filesystem::path& file, std::string_view,
                                            std::string& error) { return ReadText(file, error); }};
};

TEST_F(ResourceCacheTest, AFileIsReadOnceAndShared) {
    folder.Write("settings/Tone.json", "calm");
    const auto first = texts.Load(Kind::Settings, "Tone");
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, "calm");
    EXPECT_EQ(texts.Load(Kind::Settings, "Tone"), first);
    std::string error = "stale";
    EXPECT_EQ(texts.Get(Kind::Settings, "Tone", error), first);
    EXPECT_EQ(error, "");
    EXPECT_EQ(reads, 1);
    // The same path of another kind is another file.
    folder.Write("scenes/Tone.json", "loud");
    EXPECT_EQ(*texts.Load(Kind::Scene, "Tone"), "loud");
    EXPECT_TRUE(Log::Captured().empty());
}

struct Fault {
    const char* path;
    const char* fileText;  // written to settings/<path>.json when not null; "/" makes it a folder
    const char* line;      // "{root}" stands for the asset root
};
void PrintTo(const Fault& f, std::ostream* out) { *out << f.path; }

class ResourceFaults : public ResourceCacheTest, public ::testing::WithParamInterface<Fault> {};

// Every kind of resource says the same thing of a path that is not one, of a file that is not there
// and of one that cannot be opened, once per path however often it is asked for; a caller that asks
// for the line gets it.
TEST_P(ResourceFaults, AreOneLinePerPathReadOnce) {
    const Fault f = GetParam();
    const std::string file = std::string("settings/") + f.path + ".json";
    if (f.fileText && std::string(f.fileText) == "/")
        std::filesystem::create_directories(folder.Root() / file);
    else if (f.fileText)
        folder.Write(file, f.fileText);
    std::string line = f.line;
    if (const size_t at = line.find("{root}"); at != std::string::npos) line.replace(at, 6, folder.Path());
    EXPECT_FALSE(texts.Load(Kind::Settings, f.path));
    EXPECT_FALSE(texts.Load(Kind::Settings, f.path));
    std::string error;
    EXPECT_FALSE(texts.Get(Kind::Settings, f.path, error));
    EXPECT_EQ(error, line);
    EXPECT_EQ(Log::Captured(), std::vector<std::string>{"warning: " + line});
    EXPECT_LE(reads, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResourceFaults,
    ::testing::Values(
        Fault{"../Outside", nullptr, "settings '../Outside' refused: not a resource path inside the assets"},
        Fault{"", nullptr, "settings '' refused: not a resource path inside the assets"},
        Fault{"Absent", nullptr, "settings 'Absent' is missing: {root}/settings/Absent.json does not exist"},
        Fault{"Folder", "/", "{root}/settings/Folder.json: cannot be read (it is a folder)"},
        Fault{"Broken", "broken", "{root}/settings/Broken.json: broken"}),
    [](const ::testing::TestParamInfo<Fault>& p) { return testnames::Numbered(p.param.path, p.index); });

TEST_F(ResourceCacheTest, ARefusedPathIsNeverRead) {
    EXPECT_FALSE(texts.Load(Kind::Sound, "/etc/passwd"));
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(Log::Captured(),
              std::vector<std::string>{"warning: sound '/etc/passwd' refused: not a resource path inside the assets"});
}

// What a scene change does for sprites: only what nothing else holds goes, and a failure stays so its
// line does not come back.
TEST_F(ResourceCacheTest, ReleasingUnusedKeepsWhatIsHeldAndWhatFailed) {
    folder.Write("settings/Held.json", "held");
    folder.Write("settings/Dropped.json", "dropped");
    const auto held = texts.Load(Kind::Settings, "Held");
    EXPECT_TRUE(texts.Load(Kind::Settings, "Dropped"));
    EXPECT_FALSE(texts.Load(Kind::Settings, "Absent"));
    EXPECT_EQ(texts.ReleaseUnused(), 1u);
    EXPECT_EQ(texts.Load(Kind::Settings, "Held"), held);
    EXPECT_FALSE(texts.Load(Kind::Settings, "Absent"));
    EXPECT_EQ(reads, 3);
    EXPECT_TRUE(texts.Load(Kind::Settings, "Dropped"));
    EXPECT_EQ(reads, 4);
    EXPECT_EQ(Log::Captured().size(), 1u);
}

// Every cache empties with a new root, the shared JSON files' included: nothing of the old root is
// served, and what failed there is tried again.
TEST_F(ResourceCacheTest, ANewRootEmptiesEveryCache) {
    folder.Write("settings/Tone.json", "calm");
    folder.Write("settings/Game.json", R"({"speed": 1})");
    EXPECT_TRUE(texts.Load(Kind::Settings, "Tone"));
    EXPECT_FALSE(texts.Load(Kind::Settings, "Later"));
    ASSERT_TRUE(Resources::LoadJson(Kind::Settings, "Game"));

    TempFolder other{"resources"};
    other.Write("settings/Tone.json", "loud");
    other.Write("settings/Later.json", "late");
    other.Write("settings/Game.json", R"({"speed": 2})");
    Resources::SetRoot(other.Root());
    EXPECT_EQ(*texts.Load(Kind::Settings, "Tone"), "loud");
    EXPECT_EQ(*texts.Load(Kind::Settings, "Later"), "late");
    EXPECT_EQ(Resources::LoadJson(Kind::Settings, "Game")->at("speed"), 2);
    Resources::SetRoot(folder.Root());
}

// A resource made of others of the same cache (a controller of its clips) is read while the cache
// is in the middle of a look-up.
TEST_F(ResourceCacheTest, AReaderMayLoadFromItsOwnCache) {
    folder.Write("settings/Part.json", "part");
    folder.Write("settings/Whole.json", "whole");
    ResourceCache<std::string>* self = nullptr;
    ResourceCache<std::string> nested(
        [&](Kind kind, const std::filesystem::path& file, std::string_view path, std::string& error) {
            std::string text;
            if (!TextFile::Read(file, text, error)) return std::shared_ptr<const std::string>();
            if (path == "Whole") text += "+" + *self->Load(kind, "Part");
            return std::make_shared<const std::string>(text);
        });
    self = &nested;
    EXPECT_EQ(*nested.Load(Kind::Settings, "Whole"), "whole+part");
    EXPECT_EQ(*nested.Load(Kind::Settings, "Part"), "part");
}

}  // namespace
}  // namespace engine
