// A whole screen built from every user-interface element, drawn headless and checked by its
// pixels. With TIDY_UI_DEMO set the frame is also written as a PNG (to that path when it ends in
// .png, else to ui-demo.png beside the built assets) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

constexpr Color kInk{0.27f, 0.20f, 0.33f, 1};
constexpr Color kSky{0.78f, 0.88f, 0.93f, 1};
constexpr Color kTrack{0.86f, 0.81f, 0.76f, 1};
constexpr Color kFill{0.36f, 0.72f, 0.69f, 1};
constexpr Color kCoral{0.91f, 0.45f, 0.35f, 1};
constexpr Color kPaper{0.96f, 0.94f, 0.89f, 1};

Rgba ToRgba(Color c) {
    const auto b = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

// Stand-ins for the UI art when the built art is not there: rounded, outlined shapes.
void PaintRounded(const UiAssets& assets, const std::string& path, int w, int h, int radius, Rgba fill) {
    const Rgba outline{69, 51, 84, 255};
    assets.WritePng(path, w, h, [=](int x, int y) {
        const float cx =
            std::clamp(static_cast<float>(x) + 0.5f, static_cast<float>(radius), static_cast<float>(w - radius));
        const float cy =
            std::clamp(static_cast<float>(y) + 0.5f, static_cast<float>(radius), static_cast<float>(h - radius));
        const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
        if (d > static_cast<float>(radius)) return Rgba{0, 0, 0, 0};
        return d > static_cast<float>(radius) - 5 ? outline : fill;
    });
}

void WriteStandInArt(const UiAssets& assets) {
    PaintRounded(assets, "UI/Popups/Panel", 500, 380, 40, {255, 252, 245, 255});
    PaintRounded(assets, "UI/Popups/Ribbon", 380, 86, 30, {232, 115, 90, 255});
    PaintRounded(assets, "UI/Buttons/ButtonPill", 210, 70, 35, {69, 189, 176, 255});
    PaintRounded(assets, "UI/Buttons/ButtonRound", 76, 76, 38, {255, 200, 87, 255});
    PaintRounded(assets, "UI/HUD/TimeDisplay", 150, 60, 30, {255, 252, 245, 255});
    PaintRounded(assets, "UI/Icons/Pause", 56, 56, 28, {69, 51, 84, 255});
    PaintRounded(assets, "UI/Icons/Star", 56, 56, 28, {255, 200, 87, 255});
    PaintRounded(assets, "UI/Icons/StarEmpty", 56, 56, 28, {220, 214, 205, 255});
    PaintRounded(assets, "UI/Icons/Clock", 56, 56, 28, {155, 137, 210, 255});
    assets.InstallFont("Game-Bold");
}

// The built assets, when they hold the UI art and the game's font.
std::optional<std::filesystem::path> BuiltAssets() {
    const char* root = std::getenv("TIDY_ASSETS");
    if (!root) return std::nullopt;
    const std::filesystem::path path(root);
    std::error_code e;
    if (!std::filesystem::exists(path / "art/UI/Popups/Panel.png", e) ||
        !std::filesystem::exists(path / "fonts/Game-Bold.ttf", e)) {
        return std::nullopt;
    }
    return path;
}

class UiDemoTest : public UiTest {
protected:
    void SetUp() override {
        const std::optional<std::filesystem::path> built = BuiltAssets();
        if (!built) WriteStandInArt(assets);
        StartWorld(1920, 1080);
        if (built) {
            // The built art and fonts, read only.
            Resources::SetRoot(*built);
            TextRasterizer::Shared().Clear();
        }
        Build();
    }

    Image* AddImage(const std::string& name, Object* parent, Vec2 size, Vec2 position, const std::string& sprite = "",
                    Color color = {1, 1, 1, 1}) {
        auto* image = AddRect(name, size, position, parent)->object().AddBehaviour<Image>();
        if (!sprite.empty()) image->SetSprite(Sprites::Load(sprite));
        image->SetColor(color);
        return image;
    }
    Text* AddLabel(const std::string& name, Object* parent, Vec2 size, Vec2 position, const std::string& text,
                   float fontSize, Color color, Alignment alignment = Alignment::MiddleCenter) {
        auto* label = AddRect(name, size, position, parent)->object().AddBehaviour<Text>();
        label->SetText(text);
        label->SetFontSize(fontSize);
        label->SetColor(color);
        label->SetAlignment(alignment);
        label->SetRaycastTarget(false);
        return label;
    }
    Button* AddPill(const std::string& name, Object* parent, Vec2 position, const std::string& caption) {
        Image* image = AddImage(name, parent, {340, 113}, position, "UI/Buttons/ButtonPill");
        AddLabel(name + "Caption", &image->object(), {300, 90}, {0, 6}, "<b>" + caption + "</b>", 46, {1, 1, 1, 1})
            ->SetOutline(true, kInk, 3);
        return image->object().AddBehaviour<Button>();
    }

    void Build() {
        RectTransform* sky = AddRect("Background", {0, 0});
        sky->SetAnchors({0, 0}, {1, 1});
        sky->object().AddBehaviour<Image>()->SetColor(kSky);

        Image* ribbon = AddImage("Ribbon", nullptr, {760, 170}, {0, 430}, "UI/Popups/Ribbon");
        AddLabel("Title", &ribbon->object(), {700, 120}, {0, 10}, "Tidy <color=#FFE066>Rooms</color>", 78, {1, 1, 1, 1})
            ->SetOutline(true, kInk, 4);
        Image* clock = AddImage("Time", nullptr, {300, 120}, {-760, 460}, "UI/HUD/TimeDisplay");
        AddLabel("TimeText", &clock->object(), {200, 100}, {40, 4}, "4:45", 54, kInk);

        panel = AddImage("Panel", nullptr, {860, 680}, {-450, -70}, "UI/Popups/Panel");
        Object* p = &panel->object();
        AddLabel("Heading", p, {760, 80}, {0, 250}, "Room 3: <i>Kitchen</i>", 54, kInk);
        Text* body =
            AddLabel("Body", p, {740, 120}, {0, 150},
                     "Drag every item to its place <b>before</b> the clock runs out. <color=#E8735A>Dust</color>, "
                     "<color=#3FA69B>scrub</color> and <size=40>sparkle!</size>",
                     34, kInk);
        body->SetFont("Game-Regular");
        AddImage("Track", p, {700, 48}, {0, 30}, "", kTrack);
        fill = AddImage("Fill", p, {700, 48}, {0, 30}, "", kFill);
        fill->SetType(ImageType::Filled);
        fill->SetFillAmount(0.65f);
        AddLabel("Tasks", p, {700, 48}, {0, 30}, "17 / 26", 32, {1, 1, 1, 1})
            ->SetShadow(true, {0, 0, 0, 0.35f}, {2, -2});

        AddImage("ClockBack", p, {130, 130}, {-300, -110}, "UI/Icons/Clock", {1, 1, 1, 0.25f});
        Image* radial = AddImage("ClockFill", p, {130, 130}, {-300, -110}, "UI/Icons/Clock");
        radial->SetType(ImageType::Filled);
        radial->SetFillMethod(FillMethod::Radial360);
        radial->SetFillOrigin(2);
        radial->SetFillAmount(0.7f);
        Image* round = AddImage("PauseButton", p, {130, 130}, {-140, -110}, "UI/Buttons/ButtonRound");
        round->object().AddBehaviour<Button>();
        AddImage("PauseIcon", &round->object(), {70, 70}, {0, 4}, "UI/Icons/Pause");
        play = AddPill("Play", p, {180, -110}, "Play");
        locked = AddPill("Locked", p, {180, -240}, "Locked");
        locked->SetInteractable(false);

        RectTransform* faded = AddRect("HalfGroup", {360, 110}, {-220, -240}, p);
        faded->object().AddBehaviour<Group>()->SetAlpha(0.5f);
        chip = AddImage("Chip", &faded->object(), {100, 100}, {-120, 0}, "", kCoral);
        for (int i = 0; i < 2; ++i) AddImage("Star", &faded->object(), {90, 90}, {10 + 110.0f * i, 0}, "UI/Icons/Star");

        AddLabel("Choose", nullptr, {700, 70}, {520, 330}, "Choose a room", 48, kInk);
        viewport = AddImage("Viewport", nullptr, {700, 660}, {520, -80}, "", kPaper);
        viewport->object().AddBehaviour<Mask>();
        RectTransform* content = AddRect("Content", {700, 1045}, {0, 150}, &viewport->object());
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 150});
        GridLayout* grid = content->object().AddBehaviour<GridLayout>();
        grid->SetCellSize({200, 230});
        grid->SetSpacing({25, 25});
        grid->SetPadding(25, 25, 25, 25);
        grid->SetConstraint(GridConstraint::FixedColumnCount);
        grid->SetConstraintCount(3);
        for (int i = 1; i <= 12; ++i) {
            Image* card = AddImage("Card" + std::to_string(i), &content->object(), {10, 10}, {}, "UI/Popups/Panel");
            AddImage("CardStar", &card->object(), {90, 90}, {0, 30}, i <= 3 ? "UI/Icons/Star" : "UI/Icons/StarEmpty");
            AddLabel("CardName", &card->object(), {180, 60}, {0, -60}, "Room " + std::to_string(i), 34, kInk);
        }
        ScrollView* scroll = viewport->object().AddBehaviour<ScrollView>();
        scroll->SetContent(&content->object());
        scroll->SetHorizontal(false);
        world->Step(1.0f / 60);
    }

    Image* panel = nullptr;
    Image* fill = nullptr;
    Image* chip = nullptr;
    Image* viewport = nullptr;
    Button* play = nullptr;
    Button* locked = nullptr;
};

TEST_F(UiDemoTest, EveryElementOnOneScreen) {
    Draw();
    if (const char* demo = std::getenv("TIDY_UI_DEMO")) {
        std::string path = demo;
        if (path.size() < 4 || path.substr(path.size() - 4) != ".png") {
            const char* built = std::getenv("TIDY_ASSETS");
            path = ((built ? std::filesystem::path(built).parent_path() : std::filesystem::temp_directory_path()) /
                    "ui-demo.png")
                       .string();
        }
        EXPECT_TRUE(render->SaveScreenshot(path)) << path;
    }

    EXPECT_EQ(AtDesign(-900, -500), ToRgba(kSky));
    // Every text is there: the body's two lines of ink on the panel.
    int ink = 0;
    for (int y = 150 - 50; y < 150 + 50; y += 2) {
        for (int x = -350; x < 350; x += 2) {
            const Rgba c = AtDesign(-450.0f + static_cast<float>(x), -70.0f + static_cast<float>(y));
            if (c.r < 120 && c.g < 120 && c.b < 140) ++ink;
        }
    }
    EXPECT_GT(ink, 300) << "the body text is drawn";
    // The panel is drawn over the background.
    EXPECT_NE(AtDesign(-450, -200), ToRgba(kSky));
    // The fill bar: filled for 65 % of its 700 pixels from the left.
    EXPECT_TRUE(Near(AtDesign(-450 - 340, -40), ToRgba(kFill)));
    EXPECT_TRUE(Near(AtDesign(-450 + 80, -40), ToRgba(kFill)));
    EXPECT_TRUE(Near(AtDesign(-450 + 120, -40), ToRgba(kTrack)));
    EXPECT_TRUE(Near(AtDesign(-450 + 340, -40), ToRgba(kTrack)));
    // The 50 % group: the coral chip is halfway between coral and the panel under it.
    const Rgba under = AtDesign(-725, -310);  // the panel beside the chip
    const Rgba chipPixel = AtDesign(-450 - 220 - 120, -70 - 240);
    const Rgba coral = ToRgba(kCoral);
    EXPECT_NEAR(chipPixel.r, (coral.r + under.r) / 2.0, 3);
    EXPECT_NEAR(chipPixel.g, (coral.g + under.g) / 2.0, 3);
    // The disabled button is its image greyed and half transparent: far less saturated.
    const auto saturation = [](const Rgba& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
    const Rgba enabled = AtDesign(-450 + 180 - 100, -70 - 110 - 30);
    const Rgba disabled = AtDesign(-450 + 180 - 100, -70 - 240 - 30);
    EXPECT_GT(saturation(enabled), 80) << enabled;
    EXPECT_LT(saturation(disabled), saturation(enabled) / 2) << disabled;
    EXPECT_FALSE(locked->IsInteractable());
    EXPECT_TRUE(play->IsInteractable());
    // The scroll view's cards stop at the viewport: its lower edge is at y -410; the fourth row,
    // which would reach lower, is cut there.
    EXPECT_EQ(AtDesign(520, -420), ToRgba(kSky));
    EXPECT_NE(AtDesign(520 - 225, -400), ToRgba(kPaper)) << "a card of the bottom row shows above the edge";
}

}  // namespace
}  // namespace engine::uitest
