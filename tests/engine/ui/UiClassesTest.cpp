/*
 * Creates behaviours by class name, feeds them JSON fields as a scene would, and checks that no
 * field is refused and that chosen getters return what was written. Load does this for one class
 * and leaves its object under the canvas. The order of the loads matters, because the button and
 * the scroll view name objects created earlier by their path. A last test feeds bad values and
 * counts the reports.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiClasses.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

// Every class by its scene-file name, with every field a scene may set: a misspelt or missing
// field name in a Describe shows up here as an error.
class UiClassesTest : public UiTest {
protected:
    void SetUp() override {
        Screen::SetSize(1920, 1080);
        StartWorld(0, 0);
        // Has to come before Load, which asks for classes by name.
        RegisterUiClasses();
        // The image's sprite field names this file; a sprite that cannot be found counts as an
        // error, as the last test shows.
        assets.WriteSolidPng("UI/Dot", 4, 4, kWhite);
    }
    // Creates an object named after the class, such as ImageObject, so that later fields can refer
    // to it. Failures are only recorded here, since gtest's ASSERT macros cannot be used in a
    // function that returns a value. The result may be null, so callers check it before use.
    template <class T>
    T* Load(const char* className, const std::string& json) {
        Object* o = Object::Create(std::string(className) + "Object", canvasObject);
        o->AddBehaviour("RectTransform");
        Behaviour* b = o->AddBehaviour(className);
        EXPECT_NE(b, nullptr) << className;
        if (!b) return nullptr;
        FieldRecorder fields;
        fields.Read(*b, json);
        // Only the first error is printed, and only if there is one: front() on an empty vector is
        // undefined.
        EXPECT_TRUE(fields.errors.empty()) << className << ": " << (fields.errors.empty() ? "" : fields.errors.front());
        // Confirms that the registered name creates the C++ class the caller expects.
        T* typed = dynamic_cast<T*>(b);
        EXPECT_NE(typed, nullptr) << className;
        return typed;
    }
};

TEST_F(UiClassesTest, EveryFieldReadsFromASceneFile) {
    auto* canvasField = Load<Canvas>("Canvas", R"({"sortingLayerName": "HINT", "sortingOrder": 2,
        "overrideSorting": true, "referenceWidth": 1280, "referenceHeight": 720})");
    ASSERT_TRUE(canvasField);
    EXPECT_EQ(canvasField->SortingLayerName(), "HINT");
    EXPECT_TRUE(canvasField->OverrideSorting());

    // An empty object must be accepted, so no field is compulsory. Setting this class's fields is
    // covered in the RectTransform tests.
    auto* rect = Load<RectTransform>("RectTransform", R"({})");
    EXPECT_TRUE(rect);

    // Enumerations are written as words, and this colour is a hex string with its alpha in the
    // last two digits.
    auto* image = Load<Image>("Image", R"({"sprite": "UI/Dot", "color": "#FF000080", "imageType": "filled",
        "fillMethod": "radial360", "fillAmount": 0.3, "fillOrigin": 2, "fillClockwise": false,
        "preserveAspect": true, "raycastTarget": false, "pixelsPerUnitMultiplier": 2})");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Type(), ImageType::Filled);
    EXPECT_EQ(image->GetFillMethod(), FillMethod::Radial360);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.3f);
    EXPECT_NE(image->GetSprite(), nullptr);
    EXPECT_FALSE(image->RaycastTarget());

    // Three ways to write a colour meet here: three numbers without alpha, four numbers, and a hex
    // string.
    auto* text = Load<Text>("Text", R"({"text": "Hi", "font": "Game-Regular", "fontSize": 20, "color": [1, 1, 1],
        "alignment": "middleCenter", "richText": false, "wrap": false, "lineSpacing": 1.2, "bestFit": true,
        "bestFitMin": 8, "bestFitMax": 30, "outline": true, "outlineColor": "#000000", "outlineWidth": 3,
        "shadow": true, "shadowColor": [0, 0, 0, 0.5], "shadowOffset": [1, -1], "raycastTarget": false})");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetText(), "Hi");
    EXPECT_EQ(text->Alignment(), Alignment::MiddleCenter);
    EXPECT_TRUE(text->BestFit());

    auto* button = Load<Button>("Button", R"({"interactable": false, "targetGraphic": "Canvas/ImageObject",
        "normalColor": [1, 1, 1], "pressedColor": [0.5, 0.5, 0.5], "disabledColor": [0.5, 0.5, 0.5, 0.5],
        "onClick": []})");
    ASSERT_TRUE(button);
    // The path names an object, but the field ends up holding the Image on it, so the image has to
    // be loaded first.
    EXPECT_EQ(button->TargetGraphic(), image);
    EXPECT_FALSE(button->Interactable());

    auto* group = Load<Group>("Group", R"({"alpha": 0.5, "interactable": false, "blocksRaycasts": false,
        "ignoreParentGroups": true})");
    ASSERT_TRUE(group);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FALSE(group->BlocksRaycasts());

    auto* mask = Load<Mask>("Mask", R"({"showMaskGraphic": false})");
    ASSERT_TRUE(mask);
    EXPECT_FALSE(mask->ShowMaskGraphic());

    // Both paths lead to objects made by the loads just above. Unlike the button's target, content
    // is the object itself and not a behaviour on it.
    auto* scroll = Load<ScrollView>("ScrollView", R"({"content": "Canvas/MaskObject", "viewport": "Canvas/GroupObject",
        "horizontal": true, "vertical": false, "movementType": "clamped", "elasticity": 0.2, "inertia": false,
        "decelerationRate": 0.5})");
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->Content(), &mask->object());
    EXPECT_EQ(scroll->Movement(), ScrollMovement::Clamped);

    auto* grid = Load<GridLayout>("GridLayout", R"({"cellSize": [300, 400], "spacing": [20, 0], "startAxis": "vertical",
        "constraint": "fixedRowCount", "constraintCount": 1, "childAlignment": "middleCenter", "paddingLeft": 1,
        "paddingRight": 2, "paddingTop": 3, "paddingBottom": 4})");
    ASSERT_TRUE(grid);
    // Only two fields are read back; for the rest it is enough that Load recorded no error.
    EXPECT_EQ(grid->Constraint(), GridConstraint::FixedRowCount);
    EXPECT_EQ(grid->CellSize(), (Vec2{300, 400}));
}

TEST_F(UiClassesTest, BadValuesAreReportedByField) {
    Object* o = Object::Create("Bad", canvasObject);
    Behaviour* image = o->AddBehaviour("Image");
    ASSERT_NE(image, nullptr);
    FieldRecorder fields;
    fields.Read(*image, R"({"imageType": "stretched", "sprite": "UI/Missing", "fillAmount": "full"})");
    // An unknown word, a missing sprite and a string in place of a number give one report each, so
    // reading goes on after the first bad field.
    EXPECT_EQ(fields.errors.size(), 3u);
}

}  // namespace
}  // namespace engine::uitest
