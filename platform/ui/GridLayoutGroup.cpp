/*
 * Arranges children in equally sized cells and reports how much room the grid wants. The
 * horizontal input pass gathers the children and must come first, as the later steps read that
 * same list. Column and row counts come from the constraint or, when flexible, from how many cells
 * fit the current rectangle, so the width has to be settled before the vertical input is worked
 * out. The horizontal layout step sets sizes, and the vertical one places the cells on both axes.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/data/TypeRegistry.h"

namespace platform {
namespace {
// Nothing here reads this constant; it exists so that its initialiser registers the type.
const bool registered = TypeRegistry::Add<GridLayoutGroup>().done();

// Division rounded up, for the lines needed to hold `count` cells: 7 cells at 3 per line give (7 +
// 2) / 3 = 3. A `per` of zero or less yields `count` and avoids the division.
int CeilDiv(int count, int per) {
    return per > 0 ? (count + per - 1) / per : count;
}
}  // namespace

int GridLayoutGroup::FlexibleCellCount(int axis) const {
    const float step = cellSize[axis] + spacing[axis];
    if (step <= 0) return INT_MAX;
    // n cells have n - 1 gaps, so one spacing is added to the inner size before dividing by the
    // step. Cells of 100 with spacing 10 in an inner width of 320 give 330 / 110 = 3. The result
    // is at least 1, even when not one cell fits.
    const float size = rectTransform().rect().size()[axis];
    const float inner = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    // The small slack keeps an exactly fitting row from losing a cell to rounding.
    return std::max(1, static_cast<int>(std::floor((inner + spacing[axis] + 0.001f) / step)));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    // Has to run before the count is taken, because the base call refills rectChildren_.
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren_.size());
    int minColumns = 1;
    int preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, constraintCount);
    } else {
        // Flexible grids prefer a roughly square shape: 10 children ask for ceil(3.16) = 4
        // columns, while the minimum stays at one.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float pad = static_cast<float>(padding.horizontal());
    // The trailing spacing is taken off, as the last column has no gap after it: 3 columns of 100
    // with spacing 10 need 330 - 10 = 320 plus padding.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                          pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x,
                          -1, 0);
}

// Uses the children gathered by the horizontal pass. In flexible mode it also reads the current
// width: 7 children with 3 fitting across need 3 rows.
void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren_.size());
    int minRows = 1;
    if (constraint == Constraint::FixedColumnCount)
        minRows = CeilDiv(count, constraintCount);
    else if (constraint == Constraint::FixedRowCount)
        minRows = constraintCount;
    else
        minRows = CeilDiv(count, FlexibleCellCount(0));
    const float space = static_cast<float>(padding.vertical()) +
                        (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    // Minimum and preferred are equal, since the row count is already decided by this point.
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Sizes only; positions need the final height and are set with the vertical pass.
    for (RectTransform* child : rectChildren_) {
        // Both anchors sit on the same point, so the size delta is the cell size itself.
        child->SetAnchors({0, 1}, {0, 1});
        child->SetSizeDelta(cellSize);
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    const int count = static_cast<int>(rectChildren_.size());
    if (count == 0) return;
    int cellsX = 1;
    int cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        // Kept at 1 or more because the count divides and wraps the child index below.
        cellsX = std::max(1, constraintCount);
        cellsY = CeilDiv(count, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = std::max(1, constraintCount);
        cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = FlexibleCellCount(0);
        cellsY = FlexibleCellCount(1);
    }
    // Relies on the order of the Corner values: the remainder tells right from left and the
    // quotient lower from upper, so LowerLeft (2) gives 0 and 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Limits the block to the cells in use, so that alignment works on what is visible: 2
        // children where 5 columns fit make a block 2 wide.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    const Vector2 required(
        static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
        static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        // The index runs along the main axis first: with 3 per row, child 4 lands at x = 1, y = 1.
        int x = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors the cell within the used block, so in a block 3 wide the first child goes to
        // column 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *rectChildren_[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

void GridLayoutGroup::Reflect(FieldVisitor& v) {
    LayoutGroup::Reflect(v);
    Field(v, "cellSize", cellSize);
    Field(v, "spacing", spacing);
    Field(v, "startCorner", startCorner);
    Field(v, "startAxis", startAxis);
    Field(v, "constraint", constraint);
    Field(v, "constraintCount", constraintCount);
}

}  // namespace platform
