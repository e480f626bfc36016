/*
 * Checks where a grid puts its children, using five small rectangles under one 500 x 300 grid.
 * Each test changes the grid's settings or its children, lets the layout run, and compares the
 * resulting centres in the grid's own space. Expected positions follow from the upper-left corner:
 * add padding, then half a cell, then one cell plus spacing for each step. Y points up, so later
 * rows have smaller values.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/ui/GridLayout.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

class GridLayoutTest : public UiTest {
protected:
    void SetUp() override {
        Screen::SetSize(1920, 1080);
        StartWorld(0, 0);
        // A 500 x 300 grid with its pivot in the centre: its upper-left corner is (-250, 150).
        RectTransform* rect = AddRect("Grid", {500, 300});
        grid = rect->object().AddBehaviour<GridLayout>();
        // The 10 x 10 size is a placeholder that the layout must overwrite with the cell size.
        for (int i = 0; i < 5; ++i) cells.push_back(AddRect("Cell" + std::to_string(i), {10, 10}, {}, &rect->object()));
    }
    // A cell's centre in the grid's space.
    Vec2 Centre(int i) const {
        // The local position is that of the pivot, and the rectangle's centre is relative to the
        // pivot, so the sum is right for any pivot. For a 100 x 50 cell with pivot (0, 1) the
        // second term is (50, -25).
        const RectTransform* c = cells[static_cast<size_t>(i)];
        return c->object().LocalPosition().XY() + c->Rect().Center();
    }
    GridLayout* grid = nullptr;
    std::vector<RectTransform*> cells;
};

// The constraint count is 0 in the flexible case, where the number of columns comes from the
// width.
struct GridCase {
    const char* name;
    GridAxis startAxis;
    GridConstraint constraint;
    int count;
    Alignment alignment;
    std::vector<Vec2> centres;  // of the five cells
};

// The first centre is (-250 + 5 + 50, 150 - 7 - 25) = (-195, 118), and each step is 110 across or
// 70 down. Four columns need 430 of the 495 padded width and five would need 540, so a flexible
// row holds four. A fixed count is kept even when cells overflow: in one row the fifth cell ends
// at x = 295, past the edge at 250. Centred, the first column is at -250 + 5 + 142.5 + 50 = -52.5.
TEST_F(GridLayoutTest, PositionsTable) {
    // Cells 100 x 50 with spacing (10, 20); padding left 5, top 7.
    const GridCase cases[] = {
        {"flexible rows: four fit in 500",
         GridAxis::Horizontal,
         GridConstraint::Flexible,
         0,
         Alignment::UpperLeft,
         {{-195, 118}, {-85, 118}, {25, 118}, {135, 118}, {-195, 48}}},
        {"two fixed columns",
         GridAxis::Horizontal,
         GridConstraint::FixedColumnCount,
         2,
         Alignment::UpperLeft,
         {{-195, 118}, {-85, 118}, {-195, 48}, {-85, 48}, {-195, -22}}},
        {"one fixed row, down columns first",
         GridAxis::Vertical,
         GridConstraint::FixedRowCount,
         1,
         Alignment::UpperLeft,
         {{-195, 118}, {-85, 118}, {25, 118}, {135, 118}, {245, 118}}},
        {"one fixed column",
         GridAxis::Horizontal,
         GridConstraint::FixedColumnCount,
         1,
         Alignment::UpperLeft,
         {{-195, 118}, {-195, 48}, {-195, -22}, {-195, -92}, {-195, -162}}},
        {"two fixed rows, down columns first",
         GridAxis::Vertical,
         GridConstraint::FixedRowCount,
         2,
         Alignment::UpperLeft,
         {{-195, 118}, {-195, 48}, {-85, 118}, {-85, 48}, {25, 118}}},
        // Two columns of 210 in 495 of padded width: 285 to share, half of it on the left.
        {"two columns centred",
         GridAxis::Horizontal,
         GridConstraint::FixedColumnCount,
         2,
         Alignment::UpperCenter,
         {{-52.5f, 118}, {57.5f, 118}, {-52.5f, 48}, {57.5f, 48}, {-52.5f, -22}}},
    };
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 20});
    grid->SetPadding(5, 0, 7, 0);
    // Centres are read with no frame in between, so the setters must have taken effect by then.
    // All four settings are given anew each time, so no case depends on the one before.
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        grid->SetStartAxis(c.startAxis);
        grid->SetConstraint(c.constraint);
        grid->SetConstraintCount(c.count);
        grid->SetChildAlignment(c.alignment);
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(Centre(i).x, c.centres[static_cast<size_t>(i)].x, 1e-3f) << "cell " << i;
            EXPECT_NEAR(Centre(i).y, c.centres[static_cast<size_t>(i)].y, 1e-3f) << "cell " << i;
            EXPECT_EQ(cells[static_cast<size_t>(i)]->Size(), (Vec2{100, 50}));
        }
    }
}

TEST_F(GridLayoutTest, InactiveChildrenTakeNoCellAndScalesStay) {
    grid->SetCellSize({100, 50});
    grid->SetConstraint(GridConstraint::FixedRowCount);
    grid->SetConstraintCount(1);
    grid->SetStartAxis(GridAxis::Vertical);
    cells[1]->object().SetActive(false);
    cells[2]->object().SetLocalScale({1.5f, 1.5f, 1});
    // Hiding a child and scaling another are followed by a frame, in which the grid arranges its
    // children again.
    world->Step(1.0f / 60);
    // With no padding or spacing the second column's centre is -250 + 100 + 50 = -100. Four active
    // children in one row also give the four columns checked below.
    EXPECT_NEAR(Centre(2).x, -100, 1e-3f) << "the second active child takes the second cell";
    EXPECT_EQ(cells[2]->object().LocalScale(), (Vec3{1.5f, 1.5f, 1}));
    EXPECT_EQ(grid->Columns(), 4);
    EXPECT_EQ(grid->Rows(), 1);
}

TEST_F(GridLayoutTest, CellsWithOtherPivotsStillFillTheirCells) {
    grid->SetCellSize({100, 50});
    grid->SetConstraint(GridConstraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    cells[0]->SetPivot({0, 1});
    // Lays the grid out directly after the pivot change instead of waiting for a frame.
    grid->Layout();
    EXPECT_NEAR(Centre(0).x, -200, 1e-3f);
    EXPECT_NEAR(Centre(0).y, 125, 1e-3f);
    // With its pivot in the upper-left corner the cell's position is the grid's own corner, while
    // its centre is still (-200, 125).
    EXPECT_EQ(cells[0]->object().LocalPosition().XY(), (Vec2{-250, 150}));
}

TEST_F(GridLayoutTest, ChildrenAddedLaterGetTheirCellByTheEndOfTheFrame) {
    grid->SetCellSize({100, 50});
    grid->SetConstraint(GridConstraint::FixedColumnCount);
    grid->SetConstraintCount(5);
    // The sixth child of a five-column grid starts a second row, with its centre at 150 - 50 - 25
    // = 75.
    RectTransform* late = AddRect("Late", {10, 10}, {}, &grid->object());
    world->Step(1.0f / 60);
    const Vec2 c = late->object().LocalPosition().XY();
    EXPECT_NEAR(c.x, -200, 1e-3f);
    EXPECT_NEAR(c.y, 75, 1e-3f) << "second row";
}

}  // namespace
}  // namespace engine::uitest
