#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Math.h"
#include "engine/ui/Alignment.h"

namespace engine {

enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

template <>
struct EnumNames<GridAxis> {
    static const std::vector<std::string>& Get();
};
template <>
struct EnumNames<GridConstraint> {
    static const std::vector<std::string>& Get();
};

// Lays out the active children (those with a RectTransform) of its object in cells of one size,
// from the upper-left corner: along rows first (start axis horizontal) or down columns first
// (vertical). The column or row count is fixed, or as many cells as fit the rectangle's width
// (height, for a vertical start axis). Each child's anchors go to the upper-left corner and its
// size to the cell; its scale is left alone.
class GridLayout : public Behaviour {
public:
    static void Describe(ClassInfo<GridLayout>& info);

    Vec2 CellSize() const { return cellSize_; }
    void SetCellSize(Vec2 size);
    Vec2 Spacing() const { return spacing_; }
    void SetSpacing(Vec2 spacing);
    GridAxis StartAxis() const { return startAxis_; }
    void SetStartAxis(GridAxis axis);
    GridConstraint Constraint() const { return constraint_; }
    void SetConstraint(GridConstraint constraint);
    int ConstraintCount() const { return constraintCount_; }
    void SetConstraintCount(int count);
    Alignment ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(Alignment alignment);
    // left, right, top, bottom
    void SetPadding(float left, float right, float top, float bottom);

    // Places the children now; also runs by itself when created and after every frame's updates.
    void Layout();
    // The columns and rows the current children take.
    int Columns() const;
    int Rows() const;

    // Runs when the object enters the scene.
    void OnCreate() override;
    // Runs after every frame's updates, so children added or switched on this frame find their cell.
    void OnLateUpdate() override;

private:
    void CountCells(int children, int& columns, int& rows) const;
    int ActiveChildCount() const;

    Vec2 cellSize_{100, 100};
    Vec2 spacing_;
    GridAxis startAxis_ = GridAxis::Horizontal;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
    Alignment childAlignment_ = Alignment::UpperLeft;
    float paddingLeft_ = 0, paddingRight_ = 0, paddingTop_ = 0, paddingBottom_ = 0;
};

}  // namespace engine
