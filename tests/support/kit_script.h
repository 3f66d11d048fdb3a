// A script file of the scripted kit written with the programs' own names for
// their dialogs, fields and commands: each call adds one line, as the user
// would do it or as a check. The text is the script; texts are quoted as they
// are given.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

class KitScript {
 public:
  // Lines for one program only, up to the next `program`.
  KitScript& program(std::string_view name) { return words("program", name); }

  KitScript& key(std::string_view key) { return words("key", key); }
  KitScript& menu(int command) { return words("menu", number(command)); }
  KitScript& button(int id) { return words("button", number(id)); }
  KitScript& focus(int field) { return words("focus", number(field)); }
  KitScript& type(int field, std::string_view text) { return words("type", number(field), quoted(text)); }
  KitScript& select(int field, int row) { return words("select", number(field), number(row)); }
  KitScript& check(int field) { return words("check", number(field)); }
  KitScript& uncheck(int field) { return words("uncheck", number(field)); }
  KitScript& radio(int field) { return words("radio", number(field)); }
  KitScript& tab(int tabField, int page) { return words("tab", number(tabField), number(page)); }
  KitScript& timer(int id) { return words("timer", number(id)); }
  KitScript& close() { return words("close"); }
  // ok, cancel, yes, no, retry or default
  KitScript& answer(std::string_view answer) { return words("answer", answer); }
  KitScript& file(std::string_view path) { return words("file", quoted(path)); }

  KitScript& expectField(int field, std::string_view text) {
    return words("expect-field", number(field), quoted(text));
  }
  KitScript& expectState(int field, int state) { return words("expect-state", number(field), number(state)); }
  KitScript& expectFocus(int field) { return words("expect-focus", number(field)); }
  KitScript& expectDialog(int dialog) { return words("expect-dialog", number(dialog)); }
  KitScript& expectTitle(std::string_view text) { return words("expect-title", quoted(text)); }
  KitScript& expectStatus(int part, std::string_view text) {
    return words("expect-status", number(part), quoted(text));
  }
  KitScript& expectMessage(std::string_view text) { return words("expect-message", quoted(text)); }
  KitScript& expectMenu(int command, bool enabled) {
    return words("expect-menu", number(command), enabled ? "enabled" : "grayed");
  }
  KitScript& expectChecked(int field, bool on) { return words("expect-checked", number(field), on ? "on" : "off"); }
  KitScript& expectSelected(int field, int row) { return words("expect-selected", number(field), number(row)); }
  KitScript& awaitFile(std::string_view path) { return words("await-file", quoted(path)); }

  // The lines of another script, in their place.
  KitScript& then(const KitScript& more) {
    text_ += more.text_;
    return *this;
  }
  // Any other line, as it stands.
  KitScript& line(std::string_view text) {
    text_ += text;
    text_ += '\n';
    return *this;
  }

  const std::string& text() const { return text_; }
  operator const std::string&() const { return text_; }

 private:
  static std::string number(int n) { return std::to_string(n); }
  static std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

  template <typename... Words>
  KitScript& words(std::string_view first, const Words&... rest) {
    text_ += first;
    ((text_ += ' ', text_ += rest), ...);
    text_ += '\n';
    return *this;
  }

  std::string text_;
};

}  // namespace testing_support
