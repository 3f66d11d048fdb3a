// The grids of the selected dialog: rows, cells, titles, labels, the current
// cell and cell colours.
#include "platform/kit/model.h"

namespace kit {

namespace {
// Sizes, fills, labels and colours grids, whose columns and rows count from 1 while the cells lie
// in flat vectors, row after row. Calls that address a cell go through gridWithCell, which finds
// the field, checks its kind and the bounds, and reports an error before answering nullptr; what
// follows can index without further checks. Changes are announced for the grid as a whole, not for
// the single cell.
bool cellInside(const Control& c, int column, int row) {
  return column >= 1 && column <= static_cast<int>(c.columns.size()) && row >= 1 && row <= c.rows;
}
}  // namespace

// The grid `grid` when it has the cell column,row; else said, and nullptr.
Control* Model::gridWithCell(int grid, int column, int row, const char* call, Dialog** holder) {
  Control* c = field(grid, call, holder);
  // field() has already reported the missing id, so no second error is raised.
  if (!c) return nullptr;
  if (c->kind != ControlKind::Grid || !cellInside(*c, column, row)) {
    error(std::string(call) + ": no cell " + std::to_string(column) + "," + std::to_string(row) + " in field " +
          std::to_string(grid));
    return nullptr;
  }
  return c;
}

void Model::gridRows(int grid, int rows) {
  Dialog* holder = nullptr;
  Control* c = field(grid, "gridRows", &holder);
  if (!c || c->kind != ControlKind::Grid || rows < 0) {
    // A null `c` was reported by field(); only a wrong kind or a negative count still needs an
    // error.
    if (c) error("gridRows: field " + std::to_string(grid) + " is no grid or the count is negative");
    return;
  }
  const std::size_t count = static_cast<std::size_t>(rows) * c->columns.size();
  c->rows = rows;
  c->rowLabels.resize(static_cast<std::size_t>(rows));
  // The column count stays, so kept cells do not move: with 3 columns, going from 2 to 4 rows
  // grows 6 cells to 12 and leaves the first 6 alone, while 1 row keeps the first 3.
  c->cells.resize(count);
  // Added cells start with the default colour; kept cells hold on to theirs.
  c->cellTextColours.resize(count, kDefaultColour);
  c->cellBackColours.resize(count, kDefaultColour);
  changed(Change::ControlChanged, holder->id, grid);
}

void Model::gridPutCell(int grid, int column, int row, const std::string& text) {
  Dialog* holder = nullptr;
  Control* c = gridWithCell(grid, column, row, "gridPutCell", &holder);
  if (!c) return;
  // cell() returns a reference, so this writes straight into the grid.
  c->cell(column, row) = text;
  changed(Change::ControlChanged, holder->id, grid);
}

std::string Model::gridGetCell(int grid, int column, int row) {
  Control* c = gridWithCell(grid, column, row, "gridGetCell");
  if (!c) return {};
  return c->cell(column, row);
}

void Model::gridColumnTitle(int grid, int column, const std::string& title) {
  Dialog* holder = nullptr;
  Control* c = field(grid, "gridColumnTitle", &holder);
  if (!c) return;
  // Only the column is checked, so titles can be set while the grid has no rows and gridWithCell
  // would refuse.
  if (c->kind != ControlKind::Grid || column < 1 || column > static_cast<int>(c->columns.size())) {
    error("gridColumnTitle: no column " + std::to_string(column) + " in field " + std::to_string(grid));
    return;
  }
  c->columns[static_cast<std::size_t>(column - 1)].title = title;
  changed(Change::ControlChanged, holder->id, grid);
}

void Model::gridRowLabel(int grid, int row, const std::string& label) {
  Dialog* holder = nullptr;
  Control* c = field(grid, "gridRowLabel", &holder);
  if (!c) return;
  if (c->kind != ControlKind::Grid || row < 1 || row > c->rows) {
    error("gridRowLabel: no row " + std::to_string(row) + " in field " + std::to_string(grid));
    return;
  }
  // Labels are stored apart from the cells, one per row, and gridRows keeps their number in step.
  c->rowLabels[static_cast<std::size_t>(row - 1)] = label;
  changed(Change::ControlChanged, holder->id, grid);
}

void Model::gridSetCell(int grid, int column, int row) {
  Dialog* holder = nullptr;
  Control* c = gridWithCell(grid, column, row, "gridSetCell", &holder);
  if (!c) return;
  c->currentColumn = column;
  c->currentRow = row;
  changed(Change::ControlChanged, holder->id, grid);
}

void Model::gridGetCurrentCell(int grid, int& column, int& row) {
  // Both are cleared first, so a missing field gives 0,0, which is no cell in a grid that counts
  // from 1.
  column = row = 0;
  if (Control* c = field(grid, "gridGetCurrentCell")) {
    column = c->currentColumn;
    row = c->currentRow;
  }
}

void Model::gridCellColour(int grid, int column, int row, int textColour, int backColour) {
  Dialog* holder = nullptr;
  Control* c = gridWithCell(grid, column, row, "gridCellColour", &holder);
  if (!c) return;
  // The flat position of the cell: with 4 columns, column 2 of row 3 is 2 * 4 + 2 - 1 = 9. Both
  // colour vectors share it.
  const std::size_t i = static_cast<std::size_t>((row - 1) * static_cast<int>(c->columns.size()) + column - 1);
  // kKeepColour leaves that colour alone, so text and background can be set separately.
  if (textColour != kKeepColour) c->cellTextColours[i] = textColour;
  if (backColour != kKeepColour) c->cellBackColours[i] = backColour;
  changed(Change::ControlChanged, holder->id, grid);
}

}  // namespace kit
