/*
 * Builds small JSON scenes through SceneLoader and checks that the 2D collider components come out
 * with the values the scene gave. Both tests call RegisterPhysicsClasses before the scene is
 * built, and both treat the captured log as part of the result. A good scene leaves the log empty,
 * while a bad field adds one line and the rest of the scene still loads.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsClasses.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/SceneLoader.h"

namespace engine {
namespace {

TEST(PhysicsClassesTest, SceneFilesSetEveryColliderField) {
    RegisterPhysicsClasses();
    World world;
    const nlohmann::json file = nlohmann::json::parse(R"({"objects": [
        {"name": "Trash", "components": [
            {"type": "CircleCollider2D", "radius": 0.7, "offset": [1, 2], "isTrigger": true}]},
        {"name": "Pillow_A", "components": [{"type": "BoxCollider2D", "size": [3, 4], "autoFit": true}]},
        {"name": "Rug", "components": [{"type": "PolygonCollider2D", "points": [[0, 0], [2, 0], [1, 3]]}]}
    ]})");
    Log::StartCapture();
    std::vector<std::shared_ptr<Object>> roots = SceneLoader::BuildScene(file, "colliders.scene.json");
    const std::vector<std::string> lines = Log::StopCapture();
    // The streamed text is evaluated when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(lines.empty()) << lines.front();
    ASSERT_EQ(roots.size(), 3u);

    const auto* circle = roots[0]->Get<CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->radius, 0.7f);
    EXPECT_EQ(circle->offset, Vec2(1, 2));
    EXPECT_TRUE(circle->isTrigger);

    const auto* box = roots[1]->Get<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, Vec2(3, 4));
    EXPECT_TRUE(box->autoFit);
    // The scene leaves isTrigger out for this box, so this reads the default and shows that the
    // circle's true did not carry over.
    EXPECT_FALSE(box->isTrigger);

    const auto* polygon = roots[2]->Get<PolygonCollider2D>();
    ASSERT_NE(polygon, nullptr);
    // The outer parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(polygon->points, (std::vector<Vec2>{{0, 0}, {2, 0}, {1, 3}}));
}

TEST(PhysicsClassesTest, ABadFieldIsOneLineAndKeepsTheDefault) {
    RegisterPhysicsClasses();
    World world;
    const nlohmann::json file = nlohmann::json::parse(
        R"({"objects": [{"name": "Trash", "components": [{"type": "CircleCollider2D", "radius": "big"}]}]})");
    Log::StartCapture();
    std::vector<std::shared_ptr<Object>> roots = SceneLoader::BuildScene(file, "bad.scene.json");
    const std::vector<std::string> lines = Log::StopCapture();
    // Exactly one line: text in a number field is reported once, and the checks below show that
    // the circle still exists.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("radius"), std::string::npos) << lines[0];
    ASSERT_EQ(roots.size(), 1u);
    ASSERT_NE(roots[0]->Get<CircleCollider2D>(), nullptr);
    EXPECT_FLOAT_EQ(roots[0]->Get<CircleCollider2D>()->radius, 0.5f);
}

}  // namespace
}  // namespace engine
