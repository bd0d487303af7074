/*
 * Declares a grid whose settings choose the cell size, the filling order and how the column count
 * is decided.
 */
#pragma once
#include "platform/data/FieldVisitor.h"
#include "platform/ui/LayoutGroup.h"

namespace platform {

// Children in cells of one size, row by row (or column by column) from a start corner.
class GridLayoutGroup : public LayoutGroup {
    HM_COMPONENT(GridLayoutGroup)

public:
    // The numeric order matters: the layout code derives the horizontal and vertical side from the
    // value.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    // Columns or rows, depending on the constraint; Flexible does not read it.
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void Reflect(FieldVisitor& v) override;

private:
    // Cells that fit the current rectangle along an axis: 0 counts columns, 1 counts rows.
    int FlexibleCellCount(int axis) const;
};

}  // namespace platform

// Names are listed in the same order as the enumerators.
HM_ENUM_NAMES(platform::GridLayoutGroup::Corner, "UpperLeft", "UpperRight", "LowerLeft", "LowerRight");
HM_ENUM_NAMES(platform::GridLayoutGroup::Axis, "Horizontal", "Vertical");
HM_ENUM_NAMES(platform::GridLayoutGroup::Constraint, "Flexible", "FixedColumnCount", "FixedRowCount");
