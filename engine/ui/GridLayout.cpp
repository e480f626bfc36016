#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const std::vector<std::string>& EnumNames<GridAxis>::Get() {
    static const std::vector<std::string> names{"horizontal", "vertical"};
    return names;
}

const std::vector<std::string>& EnumNames<GridConstraint>::Get() {
    static const std::vector<std::string> names{"flexible", "fixedColumnCount", "fixedRowCount"};
    return names;
}

void GridLayout::Describe(ClassInfo<GridLayout>& info) {
    info.Field("cellSize", &GridLayout::cellSize_);
    info.Field("spacing", &GridLayout::spacing_);
    info.Field("startAxis", &GridLayout::startAxis_);
    info.Field("constraint", &GridLayout::constraint_);
    info.Field("constraintCount", &GridLayout::constraintCount_);
    info.Field("childAlignment", &GridLayout::childAlignment_);
    info.Field("paddingLeft", &GridLayout::paddingLeft_);
    info.Field("paddingRight", &GridLayout::paddingRight_);
    info.Field("paddingTop", &GridLayout::paddingTop_);
    info.Field("paddingBottom", &GridLayout::paddingBottom_);
}

void GridLayout::SetCellSize(Vec2 size) {
    cellSize_ = size;
    Layout();
}

void GridLayout::SetSpacing(Vec2 spacing) {
    spacing_ = spacing;
    Layout();
}

void GridLayout::SetStartAxis(GridAxis axis) {
    startAxis_ = axis;
    Layout();
}

void GridLayout::SetConstraint(GridConstraint constraint) {
    constraint_ = constraint;
    Layout();
}

void GridLayout::SetConstraintCount(int count) {
    constraintCount_ = count;
    Layout();
}

void GridLayout::SetChildAlignment(Alignment alignment) {
    childAlignment_ = alignment;
    Layout();
}

void GridLayout::SetPadding(float left, float right, float top, float bottom) {
    paddingLeft_ = left;
    paddingRight_ = right;
    paddingTop_ = top;
    paddingBottom_ = bottom;
    Layout();
}

int GridLayout::ActiveChildCount() const {
    int count = 0;
    for (const auto& child : object().Children()) {
        if (child->ActiveSelf() && child->Get<RectTransform>()) ++count;
    }
    return count;
}

void GridLayout::CountCells(int children, int& columns, int& rows) const {
    columns = rows = 0;
    if (children <= 0) return;
    const int fixed = std::max(1, constraintCount_);
    const auto across = [&](int count) { return (children + count - 1) / count; };
    switch (constraint_) {
        case GridConstraint::FixedColumnCount:
            columns = fixed;
            rows = across(columns);
            return;
        case GridConstraint::FixedRowCount:
            rows = fixed;
            columns = across(rows);
            return;
        case GridConstraint::Flexible:
            break;
    }
    const RectTransform* rect = object().Get<RectTransform>();
    const Vec2 size = rect ? rect->Size() : Vec2{};
    // As many cells as fit the padded width (or height); the last one needs no spacing after it.
    if (startAxis_ == GridAxis::Horizontal) {
        const float room = size.x - paddingLeft_ - paddingRight_ + spacing_.x;
        columns = std::max(1, static_cast<int>(std::floor((room + 0.001f) / (cellSize_.x + spacing_.x))));
        rows = across(columns);
    } else {
        const float room = size.y - paddingTop_ - paddingBottom_ + spacing_.y;
        rows = std::max(1, static_cast<int>(std::floor((room + 0.001f) / (cellSize_.y + spacing_.y))));
        columns = across(rows);
    }
}

int GridLayout::Columns() const {
    int columns = 0, rows = 0;
    CountCells(ActiveChildCount(), columns, rows);
    return columns;
}

int GridLayout::Rows() const {
    int columns = 0, rows = 0;
    CountCells(ActiveChildCount(), columns, rows);
    return rows;
}

void GridLayout::Layout() {
    RectTransform* own = object().Get<RectTransform>();
    if (!own) return;
    const int count = ActiveChildCount();
    int columns = 0, rows = 0;
    CountCells(count, columns, rows);
    if (count == 0) return;

    // A short first line is aligned as the block it makes, not as the full line it could be.
    const int usedColumns = startAxis_ == GridAxis::Horizontal ? std::min(columns, count) : columns;
    const int usedRows = startAxis_ == GridAxis::Vertical ? std::min(rows, count) : rows;
    const Vec2 block{usedColumns * cellSize_.x + (usedColumns - 1) * spacing_.x,
                     usedRows * cellSize_.y + (usedRows - 1) * spacing_.y};
    const UiRect r = own->Rect();
    const Vec2 innerSize{r.width - paddingLeft_ - paddingRight_, r.height - paddingTop_ - paddingBottom_};
    const Vec2 before = FreeRoomBefore(childAlignment_);
    // Offsets from the rectangle's upper-left corner: x to the right, y downwards.
    const float startX = paddingLeft_ + (innerSize.x - block.x) * before.x;
    const float startY = paddingTop_ + (innerSize.y - block.y) * before.y;

    int index = 0;
    const std::vector<std::shared_ptr<Object>> children = object().Children();
    for (const auto& child : children) {
        RectTransform* cell = child->Get<RectTransform>();
        if (!child->ActiveSelf() || !cell) continue;
        const int column = startAxis_ == GridAxis::Horizontal ? index % columns : index / rows;
        const int row = startAxis_ == GridAxis::Horizontal ? index / columns : index % rows;
        ++index;
        const float left = startX + static_cast<float>(column) * (cellSize_.x + spacing_.x);
        const float top = startY + static_cast<float>(row) * (cellSize_.y + spacing_.y);
        const Vec2 pivot = cell->Pivot();
        const Vec2 position{left + pivot.x * cellSize_.x, -(top + (1 - pivot.y) * cellSize_.y)};
        const Vec2 corner{0, 1};
        if (cell->AnchorMin() != corner || cell->AnchorMax() != corner) cell->SetAnchors(corner, corner);
        if (cell->SizeDelta() != cellSize_) cell->SetSizeDelta(cellSize_);
        if (cell->AnchoredPosition() != position) cell->SetAnchoredPosition(position);
    }
}

void GridLayout::OnCreate() { Layout(); }

void GridLayout::OnLateUpdate() { Layout(); }

}  // namespace engine
