#include "platform/kit/script_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/kit/codepage.h"
#include "platform/kit/line_words.h"

namespace kit {

namespace {

std::string trimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

// A control for a check: the window in front first, then every shown dialog,
// then any loaded one.
const Control* lookUp(const Model& model, int id) {
  if (const Control* c = model.findControl(model.activeDialog(), id)) return c;
  for (int d : model.visibleDialogs())
    if (const Control* c = model.findControl(d, id)) return c;
  for (const auto& [d, dialog] : model.dialogs())
    if (const Control* c = model.findControl(d, id)) return c;
  return nullptr;
}

std::string programName(std::string_view name) {
  std::string out;
  for (char c : name) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (out.size() > 4 && out.ends_with(".exe")) out.resize(out.size() - 4);
  return out;
}

class ScriptReader {
 public:
  ScriptReader(ScriptView& view) : view_(view) {}

  // Empty on success, else the message.
  std::string line(const std::vector<Word>& w) {
    const std::string& verb = w[0].text;
    auto n = [&](std::size_t i) -> std::optional<int> { return i < w.size() ? wordNumber(w[i]) : std::nullopt; };
    auto text = [&](std::size_t i) -> std::optional<std::string> {
      if (i < w.size() && w[i].quoted) return w[i].text;
      return std::nullopt;
    };
    auto count = [&](std::size_t k) { return w.size() == k; };

    if (verb == "focus" && count(2) && n(1)) {
      view_.focus(*n(1));
      return {};
    }
    if (verb == "type" && count(3) && n(1) && text(2)) {
      view_.type(*n(1), *text(2));
      return {};
    }
    if (verb == "button" && count(2) && n(1)) {
      view_.button(*n(1));
      return {};
    }
    if (verb == "key" && count(2)) {
      if (normalKeyName(w[1].text).empty()) return "unknown key \"" + w[1].text + "\"";
      view_.key(w[1].text);
      return {};
    }
    if (verb == "menu" && count(2) && n(1)) {
      view_.menu(*n(1));
      return {};
    }
    if (verb == "select" && count(3) && n(1) && n(2)) {
      view_.select(*n(1), *n(2));
      return {};
    }
    if ((verb == "check" || verb == "uncheck" || verb == "radio") && count(2) && n(1)) {
      view_.check(*n(1), verb != "uncheck");
      return {};
    }
    if (verb == "tab" && count(3) && n(1) && n(2)) {
      view_.tab(*n(1), *n(2));
      return {};
    }
    if (verb == "cell" && count(4) && n(1) && n(2) && n(3)) {
      view_.gridCell(*n(1), *n(2), *n(3));
      return {};
    }
    if (verb == "cell" && count(5) && n(1) && n(2) && n(3) && text(4)) {
      view_.typeCell(*n(1), *n(2), *n(3), *text(4));
      return {};
    }
    if (verb == "close" && count(1)) {
      view_.close();
      return {};
    }
    if (verb == "timer" && count(2) && n(1)) {
      view_.timer(*n(1));
      return {};
    }
    if (verb == "answer" && count(2)) {
      const std::string& a = w[1].text;
      if (a == "ok")
        view_.answer(Answer::Ok);
      else if (a == "cancel")
        view_.answer(Answer::Cancel);
      else if (a == "yes")
        view_.answer(Answer::Yes);
      else if (a == "no")
        view_.answer(Answer::No);
      else if (a == "retry")
        view_.answer(Answer::Retry);
      else if (a == "default")
        view_.answerDefault();
      else
        return "answer must be ok, cancel, yes, no, retry or default";
      return {};
    }
    if (verb == "file" && count(2)) {
      if (text(1))
        view_.chooseFile(toUtf8(*text(1)));
      else if (w[1].text == "cancel")
        view_.cancelFile();
      else
        return "file needs a quoted path or cancel";
      return {};
    }
    if (verb == "print" && count(2) && (w[1].text == "ok" || w[1].text == "cancel")) {
      view_.print(w[1].text == "ok");
      return {};
    }
    if (verb == "screen" && count(3) && n(1) && n(2)) {
      view_.setScreen(*n(1), *n(2));
      return {};
    }
    return expectation(w);
  }

 private:
  std::string expectation(const std::vector<Word>& w) {
    const std::string& verb = w[0].text;
    auto n = [&](std::size_t i) -> std::optional<int> { return i < w.size() ? wordNumber(w[i]) : std::nullopt; };
    auto text = [&](std::size_t i) -> std::optional<std::string> {
      if (i < w.size() && w[i].quoted) return w[i].text;
      return std::nullopt;
    };
    std::string what;
    for (std::size_t i = 0; i < w.size(); ++i)
      what += (i ? " " : "") + (w[i].quoted ? quotedText(w[i].text) : w[i].text);

    if (verb == "expect-field" && w.size() == 3 && n(1) && text(2)) {
      const int id = *n(1);
      const std::string want = *text(2);
      view_.expect(what, [id, want](const Model& m) -> std::string {
        const Control* c = lookUp(m, id);
        if (!c) return "no field " + std::to_string(id);
        std::string have = c->text;
        if (c->kind == ControlKind::ListBox || c->kind == ControlKind::ComboBox)
          have = c->selected > 0 ? c->items[static_cast<std::size_t>(c->selected - 1)] : std::string();
        return trimRight(have) == trimRight(want) ? std::string() : "field holds " + quotedText(have);
      });
      return {};
    }
    if (verb == "expect-state" && w.size() == 3 && n(1) && n(2)) {
      const int id = *n(1), want = *n(2);
      view_.expect(what, [id, want](const Model& m) -> std::string {
        const Control* c = lookUp(m, id);
        if (!c) return "no field " + std::to_string(id);
        return c->state == want ? std::string() : "state is " + std::to_string(c->state);
      });
      return {};
    }
    if ((verb == "expect-colour" || verb == "expect-back") && w.size() == 5 && n(1) && n(2) && n(3) && n(4)) {
      const int id = *n(1), want = rgb(*n(2), *n(3), *n(4));
      const bool back = verb == "expect-back";
      view_.expect(what, [id, want, back](const Model& m) -> std::string {
        const Control* c = lookUp(m, id);
        if (!c) return "no field " + std::to_string(id);
        const int have = back ? c->backColour : c->textColour;
        if (have == want) return {};
        return have == kDefaultColour ? std::string("colour is the default")
                                      : "colour is " + std::to_string((have >> 16) & 255) + " " +
                                            std::to_string((have >> 8) & 255) + " " + std::to_string(have & 255);
      });
      return {};
    }
    if (verb == "expect-focus" && w.size() == 2 && n(1)) {
      const int want = *n(1);
      view_.expect(what, [want](const Model& m) -> std::string {
        const Dialog* d = m.dialog(m.activeDialog());
        if (!d) return "no window is on screen";
        return d->focus == want ? std::string() : "the focus is on " + std::to_string(d->focus);
      });
      return {};
    }
    if (verb == "expect-dialog" && w.size() == 2 && n(1)) {
      const int want = *n(1);
      view_.expect(what, [want](const Model& m) -> std::string {
        return m.activeDialog() == want ? std::string() : "dialog " + std::to_string(m.activeDialog()) + " is in front";
      });
      return {};
    }
    if (verb == "expect-title" && w.size() == 2 && text(1)) {
      const std::string want = *text(1);
      view_.expect(what, [want](const Model& m) -> std::string {
        const Dialog* d = m.dialog(m.activeDialog());
        const std::string have = !d || d->mainWindowFace ? m.mainWindow().title : d->title;
        return trimRight(have) == trimRight(want) ? std::string() : "title is " + quotedText(have);
      });
      return {};
    }
    if (verb == "expect-status" && w.size() == 3 && n(1) && text(2)) {
      const int part = *n(1);
      const std::string want = *text(2);
      view_.expect(what, [part, want](const Model& m) -> std::string {
        const std::string have = m.statusBarGet(part);
        return trimRight(have) == trimRight(want) ? std::string() : "status part holds " + quotedText(have);
      });
      return {};
    }
    if (verb == "expect-message" && w.size() == 2 && text(1)) {
      const std::string want = *text(1);
      ScriptView* view = &view_;
      view_.expect(what, [want, view](const Model&) -> std::string {
        if (view->messageBoxes().empty()) return "no message box was shown";
        const std::string& have = view->messageBoxes().back().request.text;
        return have == want ? std::string() : "the last message box says " + quotedText(have);
      });
      return {};
    }
    if (verb == "expect-menu" && w.size() == 3 && n(1) && (w[2].text == "enabled" || w[2].text == "grayed")) {
      const int command = *n(1);
      const bool enabled = w[2].text == "enabled";
      view_.expect(what, [command, enabled](const Model& m) -> std::string {
        int state = const_cast<Model&>(m).menuGetState(command);
        if (state < 0) return "no menu item " + std::to_string(command);
        return (state == 1) == enabled ? std::string() : std::string("the item is ") + (state ? "enabled" : "grayed");
      });
      return {};
    }
    if (verb == "expect-checked" && w.size() == 3 && n(1) && (w[2].text == "on" || w[2].text == "off")) {
      const int id = *n(1);
      const bool on = w[2].text == "on";
      view_.expect(what, [id, on](const Model& m) -> std::string {
        const Control* c = lookUp(m, id);
        if (!c) return "no field " + std::to_string(id);
        return c->checked == on ? std::string() : std::string("it is ") + (c->checked ? "on" : "off");
      });
      return {};
    }
    if (verb == "expect-selected" && w.size() == 3 && n(1) && n(2)) {
      const int id = *n(1), want = *n(2);
      view_.expect(what, [id, want](const Model& m) -> std::string {
        const Control* c = lookUp(m, id);
        if (!c) return "no field " + std::to_string(id);
        return c->selected == want ? std::string() : "row " + std::to_string(c->selected) + " is selected";
      });
      return {};
    }
    if (verb == "expect-cell" && w.size() == 5 && n(1) && n(2) && n(3) && text(4)) {
      const int id = *n(1), column = *n(2), row = *n(3);
      const std::string want = *text(4);
      view_.expect(what, [id, column, row, want](const Model& m) -> std::string {
        const Control* c = lookUp(m, id);
        if (!c || c->kind != ControlKind::Grid) return "no grid " + std::to_string(id);
        if (column < 1 || row < 1 || column > static_cast<int>(c->columns.size()) || row > c->rows)
          return "no such cell";
        const std::string& have =
            c->cells[static_cast<std::size_t>(row - 1) * c->columns.size() + static_cast<std::size_t>(column - 1)];
        return trimRight(have) == trimRight(want) ? std::string() : "cell holds " + quotedText(have);
      });
      return {};
    }
    return "cannot read \"" + what + "\"";
  }

  ScriptView& view_;
};

}  // namespace

bool loadScript(std::string_view text, const std::string& fileName, std::string_view program, ScriptView& view,
                std::string* error) {
  const std::string me = programName(program);
  bool mine = true;
  ScriptReader reader(view);
  std::vector<Word> words;
  int lineNo = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    ++lineNo;
    const std::string where = fileName + ":" + std::to_string(lineNo);
    if (const std::string message = splitWords(text.substr(pos, end - pos), words); !message.empty()) {
      if (error) *error = where + ": " + message;
      return false;
    }
    if (!words.empty()) {
      if (words[0].text == "program" && !words[0].quoted) {
        if (words.size() != 2) {
          if (error) *error = where + ": program needs one name";
          return false;
        }
        mine = programName(words[1].text) == me;
      } else if (mine) {
        view.setSource(where);
        if (const std::string message = reader.line(words); !message.empty()) {
          if (error) *error = where + ": " + message;
          return false;
        }
      }
    }
    if (end == text.size()) break;
    pos = end + 1;
  }
  view.setSource({});
  return true;
}

std::unique_ptr<ScriptView> scriptViewFromEnvironment(std::string_view program, std::string* error) {
  const char* scriptPath = std::getenv("ZUNTA_KIT_SCRIPT");
  if (!scriptPath || !*scriptPath) {
    if (error) *error = "ZUNTA_KIT_SCRIPT is not set";
    return nullptr;
  }
  std::ifstream in(scriptPath, std::ios::binary);
  if (!in) {
    if (error) *error = std::string(scriptPath) + ": cannot open the script";
    return nullptr;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  auto view = std::make_unique<ScriptView>(ScriptView::OnFailure::Exit);
  if (const char* transcript = std::getenv("ZUNTA_KIT_TRANSCRIPT"); transcript && *transcript) {
    // Several programs may write at once: one append of one whole line each.
    const std::string path = transcript;
    const std::string prefix = programName(program) + ": ";
    view->setTranscript([path, prefix](const std::string& line) {
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
      if (fd < 0) return;
      const std::string whole = prefix + line + "\n";
      [[maybe_unused]] ssize_t n = ::write(fd, whole.data(), whole.size());
      ::close(fd);
    });
  }
  if (!loadScript(buffer.str(), scriptPath, program, *view, error)) return nullptr;
  return view;
}

}  // namespace kit
