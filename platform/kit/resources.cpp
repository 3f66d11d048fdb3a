/*
 * Reads resource text into dialog, menu and accelerator definitions and finds them again by id.
 * The parser splits the text into lines and words and gives each line to the handler of the block
 * that is open, until an end line closes it. The first failure stops the reading and records file,
 * line and message, with the definitions read so far left in the output. Pages named by tab
 * controls are checked after the last line, so a page's dialog may be defined after the tab. Key
 * names are brought to one spelling here, which lets the model compare keys as plain strings.
 */
#include "platform/kit/resources.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/kit/codepage.h"
#include "platform/kit/line_words.h"
#include "platform/os/process.h"

namespace kit {

// These are the words kindOf reads, so a new kind needs an entry in both. The model also puts them
// into its refusal messages.
const char* controlKindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label: return "label";
    case ControlKind::Edit: return "edit";
    case ControlKind::Password: return "password";
    case ControlKind::MultiLine: return "multiline";
    case ControlKind::PushButton: return "button";
    case ControlKind::CheckBox: return "checkbox";
    case ControlKind::RadioButton: return "radio";
    case ControlKind::ListBox: return "list";
    case ControlKind::ComboBox: return "combo";
    case ControlKind::Tab: return "tab";
    case ControlKind::Grid: return "grid";
    case ControlKind::ProgressBar: return "progress";
    case ControlKind::GroupBox: return "group";
    case ControlKind::Picture: return "picture";
  }
  return "?";
}

// Null for an unknown id. The pointer goes to the stored definition itself, so it must not be kept
// when the same Resources object is parsed into again. The two lookups below work alike.
const DialogDef* Resources::dialog(int id) const {
  auto it = dialogs.find(id);
  return it == dialogs.end() ? nullptr : &it->second;
}
const MenuDef* Resources::menu(int id) const {
  auto it = menus.find(id);
  return it == menus.end() ? nullptr : &it->second;
}
const AcceleratorTable* Resources::acceleratorTable(int id) const {
  auto it = accelerators.find(id);
  return it == accelerators.end() ? nullptr : &it->second;
}

std::string ResourceError::text() const { return file + ":" + std::to_string(line) + ": " + message; }

namespace {

// The match is exact, including case: "button" is a kind, "Button" is not.
std::optional<ControlKind> kindOf(std::string_view word) {
  static const std::pair<const char*, ControlKind> kKinds[] = {
      {"label", ControlKind::Label},       {"edit", ControlKind::Edit},
      {"password", ControlKind::Password}, {"multiline", ControlKind::MultiLine},
      {"button", ControlKind::PushButton}, {"checkbox", ControlKind::CheckBox},
      {"radio", ControlKind::RadioButton}, {"list", ControlKind::ListBox},
      {"combo", ControlKind::ComboBox},    {"tab", ControlKind::Tab},
      {"grid", ControlKind::Grid},         {"progress", ControlKind::ProgressBar},
      {"group", ControlKind::GroupBox},    {"picture", ControlKind::Picture},
  };
  for (const auto& [name, kind] : kKinds)
    if (word == name) return kind;
  return std::nullopt;
}

// Reads one text in a single run. At most one of dialog_, menuStack_ and accelerators_ is in use
// at a time, and that one decides which handler gets the next line. File name, output and error
// are held by reference and must outlive the parser.
class Parser {
 public:
  Parser(const std::string& file, Resources& out, ResourceError& error) : file_(file), out_(out), error_(error) {}

  bool run(std::string_view text) {
    out_.file = file_;
    std::size_t pos = 0;
    // The <= lets a text that is empty or ends in a newline have one last, empty line; the break
    // below then ends the loop. A last line without a newline is read like the others.
    while (pos <= text.size()) {
      std::size_t end = text.find('\n', pos);
      if (end == std::string_view::npos) end = text.size();
      ++line_;
      std::string message = splitWords(text.substr(pos, end - pos), tokens_);
      if (!message.empty()) return fail(message);
      if (!tokens_.empty() && !line()) return false;
      if (end == text.size()) break;
      pos = end + 1;
    }
    // A block still open at the end of the text is reported at the line where it began, since the
    // last line would not show which end is lacking.
    if (dialog_) return fail("dialog " + std::to_string(dialog_->id) + " has no end", dialog_->line);
    if (!menuStack_.empty()) return fail("menu has no end", menuLine_);
    if (accelerators_) return fail("accelerators have no end", menuLine_);
    return checkPages();
  }

 private:
  bool fail(const std::string& message, int line = 0) {
    error_.file = file_;
    error_.line = line ? line : line_;
    error_.message = message;
    return false;
  }

  // A quoted word never counts as a keyword, so a text such as "font" in quotes is not taken for
  // the option. An index past the last word simply does not match.
  bool word(std::size_t i, std::string_view w) const {
    return i < tokens_.size() && !tokens_[i].quoted && tokens_[i].text == w;
  }

  // Moves i on and sets the value only on success, so calls can be chained with || and each starts
  // at the word after the last one taken.
  bool needInt(std::size_t& i, int& value, const char* what) {
    if (i >= tokens_.size()) return fail(std::string("missing ") + what);
    auto v = wordNumber(tokens_[i]);
    if (!v) return fail(std::string(what) + " must be a number, not \"" + tokens_[i].text + "\"");
    value = *v;
    ++i;
    return true;
  }

  // Only a quoted word will do; a bare word here is reported as a missing text.
  bool needText(std::size_t& i, std::string& value, const char* what) {
    if (i >= tokens_.size() || !tokens_[i].quoted) return fail(std::string("missing quoted ") + what);
    value = tokens_[i++].text;
    return true;
  }

  // The colour is set only once all three parts have passed, so a line with 0 0 256 fails and
  // leaves it alone.
  bool needColour(std::size_t& i, int& colour) {
    int r, g, b;
    if (!needInt(i, r, "red") || !needInt(i, g, "green") || !needInt(i, b, "blue")) return false;
    if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) return fail("colour parts must lie in 0..255");
    colour = rgb(r, g, b);
    return true;
  }

  bool needFont(std::size_t& i, Font& font) {
    return needText(i, font.name, "font name") && needInt(i, font.size, "font size");
  }

  // Called with at least one word, as run skips empty lines. An open block takes the line before
  // the top-level keywords are tried, so a dialog line inside an unfinished dialog is read as a
  // control and fails as an unknown kind.
  bool line() {
    if (dialog_) return dialogLine();
    if (!menuStack_.empty()) return menuLine();
    if (accelerators_) return acceleratorLine();
    std::size_t i = 1;
    int id = 0;
    if (word(0, "dialog")) {
      DialogDef d;
      d.line = line_;
      if (!needInt(i, id, "dialog id") || !needInt(i, d.width, "dialog width") ||
          !needInt(i, d.height, "dialog height"))
        return false;
      d.id = id;
      // The title is optional and known by its quotes. It has to follow the height directly,
      // because the option loop accepts no quoted text there.
      if (i < tokens_.size() && tokens_[i].quoted) d.title = tokens_[i++].text;
      while (i < tokens_.size()) {
        if (word(i, "font")) {
          ++i;
          if (!needFont(i, d.font)) return false;
        } else {
          return fail("unknown dialog option \"" + tokens_[i].text + "\"");
        }
      }
      // This has to be asked before the [] below, which would create the entry and make each id
      // look taken.
      if (out_.dialogs.count(id)) return fail("dialog " + std::to_string(id) + " defined twice");
      dialog_ = &out_.dialogs[id];
      *dialog_ = std::move(d);
      return true;
    }
    if (word(0, "menu")) {
      if (!needInt(i, id, "menu id")) return false;
      if (i != tokens_.size()) return fail("unexpected \"" + tokens_[i].text + "\"");
      if (out_.menus.count(id)) return fail("menu " + std::to_string(id) + " defined twice");
      MenuDef& m = out_.menus[id];
      m.id = id;
      menuStack_.push_back(&m.items);
      menuLine_ = line_;
      return true;
    }
    if (word(0, "accelerators")) {
      if (!needInt(i, id, "accelerator table id")) return false;
      if (i != tokens_.size()) return fail("unexpected \"" + tokens_[i].text + "\"");
      if (out_.accelerators.count(id)) return fail("accelerators " + std::to_string(id) + " defined twice");
      accelerators_ = &out_.accelerators[id];
      accelerators_->id = id;
      menuLine_ = line_;
      return true;
    }
    return fail("expected dialog, menu or accelerators, not \"" + tokens_[0].text + "\"");
  }

  // One line is one control: kind, id, x, y, width, height, an optional quoted text, then options
  // in free order. So edit 10 5 8 60 12 max 20 is field 10 at 5,8, 60 wide and 12 high, with a
  // maximum length of 20.
  bool dialogLine() {
    if (word(0, "end") && tokens_.size() == 1) {
      dialog_ = nullptr;
      return true;
    }
    auto kind = tokens_[0].quoted ? std::nullopt : kindOf(tokens_[0].text);
    if (!kind) return fail("unknown control kind \"" + tokens_[0].text + "\"");
    ControlDef c;
    c.kind = *kind;
    c.line = line_;
    std::size_t i = 1;
    if (!needInt(i, c.id, "control id") || !needInt(i, c.x, "x") || !needInt(i, c.y, "y") ||
        !needInt(i, c.width, "width") || !needInt(i, c.height, "height"))
      return false;
    if (i < tokens_.size() && tokens_[i].quoted) c.text = tokens_[i++].text;
    // Set before the options are read, so that a range option on the same line can replace it.
    if (c.kind == ControlKind::ProgressBar) c.rangeHigh = 100;
    while (i < tokens_.size()) {
      // A quoted word gets its quotes back, which keeps it from matching an option name and shows
      // it in the error message as it was written.
      const std::string option = tokens_[i].quoted ? "\"" + tokens_[i].text + "\"" : tokens_[i].text;
      ++i;
      if (option == "default")
        c.isDefault = true;
      else if (option == "notify")
        c.notify = true;
      else if (option == "lower")
        c.lowerCase = true;
      else if (option == "status")
        c.statusLine = true;
      else if (option == "checked")
        c.checked = true;
      else if (option == "first")
        c.groupStart = true;
      else if (option == "key") {
        std::string name;
        if (!needText(i, name, "key name")) return false;
        // Stored in the same spelling that userKey makes from a pressed key, because keyButton
        // compares the two strings directly.
        c.key = normalKeyName(name);
        if (c.key.empty()) return fail("\"" + name + "\" is no key");
      } else if (option == "max") {
        if (!needInt(i, c.maxLength, "maximum length")) return false;
      } else if (option == "state") {
        if (!needInt(i, c.state, "state")) return false;
        if (c.state < 0 || c.state > 3) return fail("state must be 0, 1, 2 or 3");
      } else if (option == "colour") {
        if (!needColour(i, c.textColour)) return false;
      } else if (option == "back") {
        if (!needColour(i, c.backColour)) return false;
      } else if (option == "font") {
        if (!needFont(i, c.font)) return false;
      } else if (option == "align") {
        if (word(i, "left"))
          c.align = Align::Left;
        else if (word(i, "centre"))
          c.align = Align::Centre;
        else if (word(i, "right"))
          c.align = Align::Right;
        else
          return fail("align must be left, centre or right");
        // Unlike the need functions, word does not move i, so the direction is stepped over here.
        ++i;
      } else if (option == "range") {
        if (!needInt(i, c.rangeLow, "range start") || !needInt(i, c.rangeHigh, "range end")) return false;
      } else if (option == "pages") {
        while (i < tokens_.size() && wordNumber(tokens_[i])) c.pages.push_back(*wordNumber(tokens_[i++]));
        // The loop stops at the first word that is no number: pages 3 4 notify gives pages 3 and 4
        // and leaves notify as the next option. Whether these dialogs exist is left to checkPages.
        if (c.pages.empty()) return fail("pages needs at least one dialog id");
      } else if (option == "rows") {
        if (!needInt(i, c.rows, "row count")) return false;
      } else if (option == "column") {
        GridColumn col;
        if (!needText(i, col.title, "column title") || !needInt(i, col.width, "column width")) return false;
        // The option may be repeated; columns, like the items below, are kept in the order
        // written.
        c.columns.push_back(col);
      } else if (option == "item") {
        std::string item;
        if (!needText(i, item, "item text")) return false;
        c.items.push_back(item);
      } else
        return fail("unknown control option " + option);
    }
    // These checks wait until the whole line is read, as pages and columns may stand anywhere
    // among the options.
    if (c.kind == ControlKind::Tab && c.pages.empty()) return fail("tab control needs pages");
    if (c.kind == ControlKind::Grid && c.columns.empty()) return fail("grid needs columns");
    // Ids of 0 and below may be used by several controls of a dialog. Positive ones must be unique
    // within it, though another dialog may use them again.
    if (c.id > 0)
      for (const ControlDef& other : dialog_->controls)
        if (other.id == c.id)
          return fail("control " + std::to_string(c.id) + " defined twice in dialog " + std::to_string(dialog_->id));
    dialog_->controls.push_back(std::move(c));
    return true;
  }

  // Adds to the innermost open list. An end closes one level only, and the menu is finished when
  // the outermost list is popped.
  bool menuLine() {
    std::vector<MenuItemDef>& items = *menuStack_.back();
    if (word(0, "end") && tokens_.size() == 1) {
      menuStack_.pop_back();
      return true;
    }
    std::size_t i = 1;
    MenuItemDef item;
    if (word(0, "separator") && tokens_.size() == 1) {
      item.separator = true;
      items.push_back(item);
      return true;
    }
    if (word(0, "popup")) {
      item.popup = true;
      if (!needText(i, item.text, "pop-up text")) return false;
      if (i != tokens_.size()) return fail("unexpected \"" + tokens_[i].text + "\"");
      items.push_back(std::move(item));
      // The new list lives inside the last element of its parent, so the pointer holds only while
      // the parent does not grow. That is ensured because lines go to the top of the stack until
      // this pop-up's end removes it.
      menuStack_.push_back(&items.back().items);
      return true;
    }
    if (!word(0, "item")) return fail("expected item, popup, separator or end in a menu");
    if (!needInt(i, item.command, "command id") || !needText(i, item.text, "item text")) return false;
    while (i < tokens_.size()) {
      if (word(i, "key")) {
        ++i;
        if (!needText(i, item.keyText, "key text")) return false;
      } else if (word(i, "grayed")) {
        item.grayed = true;
        ++i;
      } else if (word(i, "checked")) {
        item.checked = true;
        ++i;
      } else
        return fail("unknown menu item option \"" + tokens_[i].text + "\"");
    }
    items.push_back(std::move(item));
    return true;
  }

  // The word end alone closes the table, while end 5 has two words and ties the End key to command
  // 5. The key may be quoted or bare, as only its text is looked at.
  bool acceleratorLine() {
    if (word(0, "end") && tokens_.size() == 1) {
      accelerators_ = nullptr;
      return true;
    }
    std::string key = normalKeyName(tokens_[0].text);
    if (key.empty()) return fail("unknown key \"" + tokens_[0].text + "\"");
    std::size_t i = 1;
    int command = 0;
    if (!needInt(i, command, "command id")) return false;
    if (i != tokens_.size()) return fail("unexpected \"" + tokens_[i].text + "\"");
    // A key listed twice is accepted; userKey acts on the first entry that matches.
    accelerators_->entries.push_back({key, command});
    return true;
  }

  // Runs only after the whole text was read without failure, when all dialogs are known. The error
  // names the control's own line rather than the last one.
  bool checkPages() {
    for (const auto& [id, d] : out_.dialogs)
      for (const ControlDef& c : d.controls)
        for (int page : c.pages)
          if (!out_.dialogs.count(page))
            return fail("tab " + std::to_string(c.id) + " names page " + std::to_string(page) + ", which is no dialog",
                        c.line);
    return true;
  }

  const std::string& file_;
  Resources& out_;
  ResourceError& error_;
  int line_ = 0;
  std::vector<Word> tokens_;
  // Points to the definition in out_ that control lines are added to; null outside a dialog block.
  DialogDef* dialog_ = nullptr;
  // The open item lists, outermost first; empty outside a menu block.
  std::vector<std::vector<MenuItemDef>*> menuStack_;
  AcceleratorTable* accelerators_ = nullptr;
  // Where the open menu or accelerator block began. One field serves both, as they are never open
  // together. A pop-up does not change it, so one without an end is reported at the start of its
  // menu.
  int menuLine_ = 0;
};

}  // namespace

// Clears the output first, so nothing from an earlier text is mixed in. The error is written only
// on failure.
bool parseResources(std::string_view text, const std::string& fileName, Resources& out, ResourceError& error) {
  out = Resources{};
  return Parser(fileName, out, error).run(text);
}

// When the file cannot be opened the output stays as it was, whereas a failure in parsing leaves
// it partly filled.
bool loadResourceFile(const std::string& path, Resources& out, ResourceError& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = {path, 0, "cannot open the resource file"};
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return parseResources(buffer.str(), path, out, error);
}

// The environment variable goes before the folder beside the program. One that is set but empty
// counts as not set.
std::string resourceFolder() {
  if (const char* dir = std::getenv("ZUNTA_RESOURCE_DIR"); dir && *dir) return dir;
  return os::programFolder() + "/resources";
}

std::string resourcePath(std::string_view program) { return resourceFolder() + "/" + std::string(program) + ".res"; }

// Gives the one spelling under which a key is compared, or an empty string if the name is no key.
// From "shift+CTRL+a" both prefixes are taken off, the letter becomes A, and the result is
// "Ctrl+Shift+A".
std::string normalKeyName(std::string_view name) {
  std::string prefix;
  bool ctrl = false, shift = false, alt = false;
  // Only s is lowered, so p must be given in lower case. The name has to be longer than the
  // prefix: "Ctrl++" leaves the plus key, while "Ctrl+" alone is not stripped and ends up as no
  // key.
  auto startsWithNoCase = [](std::string_view s, std::string_view p) {
    if (s.size() <= p.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(s[i])) != p[i]) return false;
    return true;
  };
  // Takes the prefixes off in whatever order they come; a repeated one just sets its flag again.
  for (bool again = true; again;) {
    again = false;
    if (startsWithNoCase(name, "ctrl+")) {
      ctrl = again = true;
      name.remove_prefix(5);
    } else if (startsWithNoCase(name, "shift+")) {
      shift = again = true;
      name.remove_prefix(6);
    } else if (startsWithNoCase(name, "alt+")) {
      alt = again = true;
      name.remove_prefix(4);
    }
  }
  // The fixed order matters beyond this function: the model lists its field keys as
  // "Ctrl+Shift+Left", and another order here would keep them from matching.
  if (ctrl) prefix += "Ctrl+";
  if (shift) prefix += "Shift+";
  if (alt) prefix += "Alt+";
  // A single character must be visible ASCII. The space is refused in this form and has to be
  // written as Space. Letters are raised, so "a" and "A" are the same key.
  if (name.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(name[0]);
    if (c <= ' ' || c >= 0x7F) return {};
    return prefix + static_cast<char>(std::toupper(c));
  }
  static const char* kNames[] = {
      "F1",         "F2",      "F3",       "F4",          "F5",        "F6",    "F7",        "F8",     "F9",
      "F10",        "F11",     "F12",      "Enter",       "Esc",       "Tab",   "Backspace", "Insert", "Delete",
      "Home",       "End",     "PageUp",   "PageDown",    "Up",        "Down",  "Left",      "Right",  "Num0",
      "Num1",       "Num2",    "Num3",     "Num4",        "Num5",      "Num6",  "Num7",      "Num8",   "Num9",
      "NumDecimal", "NumPlus", "NumMinus", "NumMultiply", "NumDivide", "Space",
  };
  // Compares without regard to case but returns the table's spelling, so "pageup" becomes
  // "PageUp".
  for (const char* known : kNames) {
    std::string_view k(known);
    if (k.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < k.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(k[i])) == std::tolower(static_cast<unsigned char>(name[i]));
    if (same) return prefix + known;
  }
  return {};
}

}  // namespace kit
