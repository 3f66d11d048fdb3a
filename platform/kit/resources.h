// Resource definitions of one program (dialogs with their controls, menus,
// accelerator tables), read from resources/<program>.res. The file format is
// described in RESOURCES.md. Texts are held as code page 1251 bytes.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

enum class ControlKind {
  Label,
  Edit,
  Password,
  MultiLine,
  PushButton,
  CheckBox,
  RadioButton,
  ListBox,
  ComboBox,
  Tab,
  Grid,
  ProgressBar,
  GroupBox,
  Picture,
};

const char* controlKindName(ControlKind kind);

enum class Align { Left, Centre, Right };

// A colour is 0xRRGGBB; kDefaultColour leaves the view's own colour.
inline constexpr int kDefaultColour = -1;
constexpr int rgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }

struct Font {
  std::string name;  // empty: the dialog's font
  int size = 0;      // points
};

struct GridColumn {
  std::string title;
  int width = 10;  // characters
};

struct ControlDef {
  ControlKind kind = ControlKind::Label;
  int id = 0;
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  std::string text;
  Font font;
  Align align = Align::Left;
  int state = 1;  // FieldState
  int textColour = kDefaultColour;
  int backColour = kDefaultColour;
  int maxLength = 0;                  // bytes; 0 = no limit
  bool isDefault = false;             // push button that Enter presses
  std::string key;                    // push button: the key that presses it (normal form)
  bool notify = false;                // reports every change of its text
  bool lowerCase = false;             // typed letters become lower case
  bool statusLine = false;            // part of the window's status line
  bool checked = false;               // check box / radio button
  bool groupStart = false;            // first radio button of a group
  int rangeLow = 0, rangeHigh = 100;  // progress bar
  std::vector<int> pages;             // tab control: page dialogs
  int rows = 0;                       // grid
  std::vector<GridColumn> columns;    // grid
  std::vector<std::string> items;     // list box / combo box
  int line = 0;                       // line in the resource file
};

struct DialogDef {
  int id = 0;
  std::string title;
  int width = 0, height = 0;  // dialog units
  Font font;
  std::vector<ControlDef> controls;
  int line = 0;
};

struct MenuItemDef {
  int command = 0;  // 0 for a pop-up or a separator
  std::string text;
  std::string keyText;  // shown at the right ("F7", "End or Ctrl+E")
  bool grayed = false;
  bool checked = false;
  bool separator = false;
  bool popup = false;
  std::vector<MenuItemDef> items;  // of a pop-up
};

struct MenuDef {
  int id = 0;
  std::vector<MenuItemDef> items;
};

struct Accelerator {
  std::string key;  // normal form, see normalKeyName
  int command = 0;
};

struct AcceleratorTable {
  int id = 0;
  std::vector<Accelerator> entries;
};

struct Resources {
  std::string file;
  std::map<int, DialogDef> dialogs;
  std::map<int, MenuDef> menus;
  std::map<int, AcceleratorTable> accelerators;

  const DialogDef* dialog(int id) const;
  const MenuDef* menu(int id) const;
  const AcceleratorTable* acceleratorTable(int id) const;
};

struct ResourceError {
  std::string file;
  int line = 0;
  std::string message;
  std::string text() const;  // "file:line: message"
};

// Parses resource text (UTF-8). On failure `error` names the line.
bool parseResources(std::string_view text, const std::string& fileName, Resources& out, ResourceError& error);
bool loadResourceFile(const std::string& path, Resources& out, ResourceError& error);

// Where a program's resource file is looked for: $ZUNTA_RESOURCE_DIR when set,
// else <program folder>/resources; the file is <program>.res.
std::string resourcePath(std::string_view program);
// The folder itself; a picture named without a folder is looked for there.
std::string resourceFolder();

// Key names in their normal form: modifiers "Ctrl+", "Shift+", "Alt+" in this
// order before one key: a letter or digit, F1..F12, Enter, Esc, Tab, Backspace,
// Insert, Delete, Home, End, PageUp, PageDown, Up, Down, Left, Right, Num0..Num9,
// NumDecimal, NumPlus, NumMinus, NumMultiply, NumDivide, or a single printable
// character ("=", "+"). Empty when the name is not a key.
std::string normalKeyName(std::string_view name);

}  // namespace kit
