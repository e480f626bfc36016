/*
 * Checks how an orthographic camera maps between screen pixels and world units, and which camera
 * counts as the main one. The mapping depends on the size in Screen, which is shared by the whole
 * process, so the shape tests set it and the fixture restores it. The shape tests run the same
 * checks at four resolutions, since the height shown stays fixed and the width follows the aspect.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

class CameraTest : public testing::Test {
protected:
    void TearDown() override { Screen::SetSize(1920, 1080); }
    Camera* AddCamera(const std::string& name, Vec3 position, const std::string& tag = "Untagged") {
        Object* o = Object::Create(name);
        o->SetPosition(position);
        o->SetTag(tag);
        return o->AddBehaviour<Camera>();
    }
    World world;
};

struct ScreenShape {
    const char* name;
    int width, height;
};
// Found by gtest through the type's namespace, so a failure shows the size, such as 1920x1080.
void PrintTo(const ScreenShape& s, std::ostream* out) { *out << s.width << "x" << s.height; }

class CameraShapeTest : public CameraTest, public testing::WithParamInterface<ScreenShape> {};

TEST_P(CameraShapeTest, ShowsTenUnitsOfHeightAndRoundTrips) {
    Screen::SetSize(GetParam().width, GetParam().height);
    Camera* camera = AddCamera("Main Camera", {3, -2, -10});
    const float aspect = static_cast<float>(GetParam().width) / static_cast<float>(GetParam().height);

    // The middle of the screen is the camera's own position, and the second argument is the
    // distance in front of it: -10 plus 100 gives z 90.
    const Vec3 centre = camera->ScreenToWorld({GetParam().width / 2.0f, GetParam().height / 2.0f}, 100);
    EXPECT_NEAR(centre.x, 3, 1e-4f);
    EXPECT_NEAR(centre.y, -2, 1e-4f);
    EXPECT_FLOAT_EQ(centre.z, 90);
    // Screen y goes down, world y up: the top-left pixel corner is the view's left and top edges.
    const Vec3 topLeft = camera->ScreenToWorld({0, 0});
    // Half the height is 5 units and half the width is 5 times the aspect. At 1920 by 1080 the
    // left edge is 3 - 8.89 = -5.89, and the top is -2 + 5 = 3.
    EXPECT_NEAR(topLeft.x, 3 - 5 * aspect, 1e-4f);
    EXPECT_NEAR(topLeft.y, 3, 1e-4f);
    const WorldRect visible = camera->VisibleRect();
    EXPECT_NEAR(visible.height, 10, 1e-4f);
    EXPECT_NEAR(visible.width, 10 * aspect, 1e-4f);
    EXPECT_NEAR(visible.x, topLeft.x, 1e-4f);

    // {10, 7} lies above the visible top edge at 3, so the conversions must not clamp to the
    // screen.
    for (const Vec3 p : {Vec3{3, -2}, Vec3{-4.5f, 1.25f}, Vec3{10, 7}, Vec3{0.1f, -6.9f}}) {
        const Vec2 screen = camera->WorldToScreen(p);
        const Vec3 back = camera->ScreenToWorld(screen, 100);
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    // The rectangle's y is its bottom edge, which is the largest y on the screen.
    const Vec2 bottomRight = camera->WorldToScreen({visible.x + visible.width, visible.y});
    EXPECT_NEAR(bottomRight.x, static_cast<float>(GetParam().width), 0.01f);
    EXPECT_NEAR(bottomRight.y, static_cast<float>(GetParam().height), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CameraShapeTest,
                         testing::Values(ScreenShape{"FourByThree", 1440, 1080}, ScreenShape{"Wide", 1920, 1080},
                                         ScreenShape{"Tall", 2376, 1080}, ScreenShape{"Small", 800, 600}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CameraTest, MainIsTheFirstActiveTaggedCamera) {
    Camera* untagged = AddCamera("Other", {});
    Camera* hidden = AddCamera("Hidden", {}, "MainCamera");
    Camera* main = AddCamera("Main Camera", {}, "MainCamera");
    // The hidden camera was tagged before the main one, so it would be found first if inactive
    // objects counted.
    hidden->object().SetActive(false);
    EXPECT_EQ(Camera::Main(), main);
    main->SetEnabled(false);
    // With no usable tagged camera left, an enabled one without the tag is taken. Main gives null
    // once that is gone too.
    EXPECT_EQ(Camera::Main(), untagged);
    untagged->object().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, FollowsItsObjectAndKeepsAValidSize) {
    Camera* camera = AddCamera("Main Camera", {0, 0, -10}, "MainCamera");
    camera->object().SetPosition({4, 1, -10});
    // The middle of a 1920 by 1080 screen, the size that TearDown restores.
    EXPECT_NEAR(camera->ScreenToWorld({960, 540}).x, 4, 1e-4f);
    camera->SetOrthographicSize(10);
    // The orthographic size is half the visible height, so 10 shows 20 units.
    EXPECT_NEAR(camera->VisibleRect().height, 20, 1e-4f);
    camera->SetOrthographicSize(0);
    // A size of zero would leave no area to map to, so it is refused and the earlier 10 stays.
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 10);
}

}  // namespace
}  // namespace engine
