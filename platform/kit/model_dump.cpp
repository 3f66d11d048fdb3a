// The model as readable text (UTF-8): what a scripted run shows when the
// program waits for more than the script holds.
#include <sstream>

#include "platform/kit/codepage.h"
#include "platform/kit/line_words.h"
#include "platform/kit/model.h"

namespace kit {

namespace {

// Renders the model as indented lines: the main window with its menu and status bar, the visible
// dialogs, then timers, queued events and the last error. Model::dump sets the order, and the
// helpers append to its one stream. Menus and tab pages nest, so dumpMenu and dumpControls call
// themselves with a deeper indent. Nothing in the model is changed on the way.
const char* stateWord(int state) {
  switch (state) {
    case Disabled: return " disabled";
    case ReadOnly: return " read-only";
    case Hidden: return " hidden";
    default: return "";
  }
}

// Splits a packed colour into three bytes, highest first: 0x102030 gives "16,32,48". The default
// colour is tested first, as it is a marker and not a mix of bytes.
std::string colourText(int colour) {
  if (colour == kDefaultColour) return "default";
  std::ostringstream out;
  out << ((colour >> 16) & 0xFF) << "," << ((colour >> 8) & 0xFF) << "," << (colour & 0xFF);
  return out.str();
}

void dumpMenu(std::ostringstream& out, const std::vector<MenuItem>& items, int depth) {
  for (const MenuItem& m : items) {
    // Top-level items are indented by 2 spaces, their children by 4, and so on.
    out << std::string(static_cast<std::size_t>(depth * 2 + 2), ' ');
    if (m.separator)
      out << "separator\n";
    else if (m.popup)
      out << "popup " << quotedText(m.text) << "\n";
    else
      out << "item " << m.command << " " << quotedText(m.text)
          << (m.keyText.empty() ? "" : " key " + quotedText(m.keyText)) << (m.enabled ? "" : " grayed")
          << (m.checked ? " checked" : "") << "\n";
    // Plain items have no children as a rule, and an empty list prints nothing, so no test for a
    // popup is needed.
    dumpMenu(out, m.items, depth + 1);
  }
}

void dumpControls(std::ostringstream& out, const Model& model, const Dialog& d, int focus, int indent) {
  const std::string pad(static_cast<std::size_t>(indent), ' ');
  for (const Control& c : d.controls) {
    // The mark ">" shows the field whose id equals `focus`; an ordinary field keeps two spaces so
    // that the columns line up.
    out << pad << (c.id == focus ? "> " : "  ") << controlKindName(c.kind) << " " << c.id << stateWord(c.state);
    switch (c.kind) {
      case ControlKind::ListBox:
      case ControlKind::ComboBox:
        out << " selected " << c.selected << "\n";
        // Rows count from 1 and the vector from 0: selected 2 stars items[1], and selected 0 stars
        // none.
        for (std::size_t i = 0; i < c.items.size(); ++i)
          out << pad << "      " << (static_cast<int>(i) + 1 == c.selected ? "* " : "  ") << quotedText(c.items[i])
              << "\n";
        // Lists, tabs and grids end their own lines, so they skip the colours and the line end
        // after the switch.
        continue;
      case ControlKind::CheckBox:
      case ControlKind::RadioButton: out << (c.checked ? " on " : " off ") << quotedText(c.text); break;
      case ControlKind::ProgressBar: out << " " << c.value << " of " << c.rangeLow << ".." << c.rangeHigh; break;
      case ControlKind::Tab:
        out << " page " << c.currentPage << "\n";
        // The page gets the same `focus`, because the window that owns the tab keeps the focus for
        // fields on its pages too.
        if (const Dialog* page = model.dialog(c.currentPage)) dumpControls(out, model, *page, focus, indent + 4);
        continue;
      case ControlKind::Grid:
        out << " cell " << c.currentColumn << "," << c.currentRow << "\n";
        // Cells lie row after row: with 3 columns, row 2 prints cells[3] to cells[5].
        for (int r = 1; r <= c.rows; ++r) {
          out << pad << "      row " << r << " " << quotedText(c.rowLabels[static_cast<std::size_t>(r - 1)]) << ":";
          for (std::size_t col = 0; col < c.columns.size(); ++col)
            out << " " << quotedText(c.cells[static_cast<std::size_t>(r - 1) * c.columns.size() + col]);
          out << "\n";
        }
        continue;
      default: out << " " << quotedText(c.text);
    }
    if (c.textColour != kDefaultColour) out << " colour " << colourText(c.textColour);
    if (c.backColour != kDefaultColour) out << " back " << colourText(c.backColour);
    out << "\n";
  }
}

}  // namespace

std::string Model::dump() const {
  std::ostringstream out;
  if (window_.open) {
    out << "main window " << quotedText(window_.title) << " dialog " << window_.dialog << " menu " << window_.menu
        << (window_.state == 0 ? " hidden" : "") << "\n";
    dumpMenu(out, window_.menuItems, 0);
    for (std::size_t i = 0; i < window_.statusTexts.size(); ++i)
      out << "  status " << i + 1 << " " << quotedText(window_.statusTexts[i]) << "\n";
  }
  for (int id : visibleDialogs()) {
    // The dereference relies on visibleDialogs() naming loaded dialogs only.
    const Dialog& d = *dialog(id);
    // A dialog that is the main window's face is labelled so whatever its show mode.
    out << "dialog " << id << " " << quotedText(d.title) << " " << d.width << "x" << d.height
        << (d.mainWindowFace                   ? " main window"
            : d.mode == ShowMode::Modal        ? " modal"
            : d.mode == ShowMode::SemiModeless ? " semi-modeless"
                                               : " modeless")
        << (id == activeDialog() ? " (in front)" : "") << "\n";
    dumpControls(out, *this, d, d.focus, 2);
  }
  for (const auto& [id, timer] : timers_) out << "timer " << id << " every " << timer.milliseconds << " ms\n";
  for (const Event& e : queue_) out << "pending event " << e.type << " " << e.value1 << " " << e.value2 << "\n";
  if (!lastError_.empty()) out << "kit error: " << lastError_ << "\n";
  return out.str();
}

}  // namespace kit
