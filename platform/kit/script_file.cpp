/*
 * Turns a text script into calls on a ScriptView that play the user's part and check the program's
 * state. Each line is split into words, and its first word is looked up among the actions, then
 * among the expectations. An action calls the view at once; an expectation becomes a closure
 * handed to the view, to be run against the Model. A script is read twice: first into a throwaway
 * view, to find unreadable lines, then through a feed that hands the real view one line at a time.
 * Both passes use ScriptReader, which skips lines meant for other programs.
 */
#include "platform/kit/script_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "platform/kit/codepage.h"
#include "platform/kit/line_words.h"

namespace kit {

namespace {

// Drops blanks and zero bytes from the end only, so a text padded to a fixed width equals the bare
// one: "AB  " and "AB" match, " AB" and "AB" do not.
std::string trimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

// A control for a check: the window in front first, then every shown dialog,
// then any loaded one.
const Control* lookUp(const Model& model, int id) {
  // The same id may occur in several dialogs; the first match wins, so the order of these three
  // searches decides which control a check sees.
  if (const Control* c = model.findControl(model.activeDialog(), id)) return c;
  for (int d : model.visibleDialogs())
    if (const Control* c = model.findControl(d, id)) return c;
  for (const auto& [d, dialog] : model.dialogs())
    if (const Control* c = model.findControl(d, id)) return c;
  return nullptr;
}

// Brings a name to the form in which programs are compared: "Shop.EXE" gives "shop". Lower case
// comes first so that the suffix is found in any spelling; a name that is just ".exe" is kept, as
// cutting it would leave nothing.
std::string programName(std::string_view name) {
  std::string out;
  // std::tolower is undefined for negative values, which a plain char above 127 can be.
  for (char c : name) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (out.size() > 4 && out.ends_with(".exe")) out.resize(out.size() - 4);
  return out;
}

// The words of a script line, read by position.
struct Words {
  // Only a reference: it holds while the line is being read. Checks that run later must copy what
  // they need out of it.
  const std::vector<Word>& w;

  // The verb counts too, so a verb with two arguments has a count of 3.
  bool count(std::size_t k) const { return w.size() == k; }
  // None both for a missing position and for a word that is not a number, so callers need a single
  // test before they dereference.
  std::optional<int> n(std::size_t i) const { return i < w.size() ? wordNumber(w[i]) : std::nullopt; }
  // Only a quoted word is a text. An empty quoted text is still a value, so a line can type or
  // expect "".
  std::optional<std::string> text(std::size_t i) const {
    if (i < w.size() && w[i].quoted) return w[i].text;
    return std::nullopt;
  }
  // Does not check the position. Callers test count first, or read word 0, which exists because
  // the reader skips empty lines.
  const std::string& operator[](std::size_t i) const { return w[i].text; }
};

// The line as it was written, for messages and the transcript.
std::string lineText(const std::vector<Word>& w) {
  std::string what;
  // Quotes are put back around quoted words, while the spacing between words becomes one blank.
  for (std::size_t i = 0; i < w.size(); ++i) what += (i ? " " : "") + (w[i].quoted ? quotedText(w[i].text) : w[i].text);
  return what;
}

// An action of the user: none when the words do not fit the verb's form,
// else empty when done or what is wrong with the line.
using Outcome = std::optional<std::string>;
// A value holding an empty string, which is not the same as no value: readLine takes this as
// success, but goes on searching after std::nullopt and ends with "cannot read".
const Outcome kDone = std::string();

// An action on one number (a field, a button, a command, a timer) or on two.
template <auto act>
Outcome oneNumberAction(const Words& w, ScriptView& view) {
  // The whole form is tested before the view is touched, so a line that does not fit has no
  // effect.
  if (!w.count(2) || !w.n(1)) return std::nullopt;
  (view.*act)(*w.n(1));
  return kDone;
}

// The view's method is a template argument, so each instance is a plain function that fits
// Action::read. With select, the line "select 5 3" becomes view.select(5, 3).
template <auto act>
Outcome twoNumberAction(const Words& w, ScriptView& view) {
  if (!w.count(3) || !w.n(1) || !w.n(2)) return std::nullopt;
  (view.*act)(*w.n(1), *w.n(2));
  return kDone;
}

Outcome typeAction(const Words& w, ScriptView& view) {
  if (!w.count(3) || !w.n(1) || !w.text(2)) return std::nullopt;
  view.type(*w.n(1), *w.text(2));
  return kDone;
}

Outcome keyAction(const Words& w, ScriptView& view) {
  if (!w.count(2)) return std::nullopt;
  // Returns a message instead of none, so the user reads which key is wrong and not just that the
  // line cannot be read. The normal form serves only as a test; the view gets the word as written.
  if (normalKeyName(w[1]).empty()) return "unknown key \"" + w[1] + "\"";
  view.key(w[1]);
  return kDone;
}

// check, uncheck and radio.
Outcome checkAction(const Words& w, ScriptView& view) {
  if (!w.count(2) || !w.n(1)) return std::nullopt;
  // The verb itself carries the value: "check" and "radio" pass true, only "uncheck" passes false.
  view.check(*w.n(1), w[0] != "uncheck");
  return kDone;
}

// A grid cell made current, or typed into.
Outcome cellAction(const Words& w, ScriptView& view) {
  // The word count separates the two forms: "cell 7 2 3" makes the cell current, and a quoted
  // fifth word is typed into it.
  if (w.count(4) && w.n(1) && w.n(2) && w.n(3)) {
    view.gridCell(*w.n(1), *w.n(2), *w.n(3));
    return kDone;
  }
  if (w.count(5) && w.n(1) && w.n(2) && w.n(3) && w.text(4)) {
    view.typeCell(*w.n(1), *w.n(2), *w.n(3), *w.text(4));
    return kDone;
  }
  return std::nullopt;
}

Outcome closeAction(const Words& w, ScriptView& view) {
  if (!w.count(1)) return std::nullopt;
  view.close();
  return kDone;
}

Outcome answerAction(const Words& w, ScriptView& view) {
  if (!w.count(2)) return std::nullopt;
  const std::pair<std::string_view, Answer> answers[] = {{"ok", Answer::Ok},
                                                         {"cancel", Answer::Cancel},
                                                         {"yes", Answer::Yes},
                                                         {"no", Answer::No},
                                                         {"retry", Answer::Retry}};
  // Answer words are matched exactly, in lower case.
  for (const auto& [name, answer] : answers)
    if (w[1] == name) {
      view.answer(answer);
      return kDone;
    }
  // "default" stands apart from the table because it names no Answer; the view is asked for it
  // through a call of its own.
  if (w[1] != "default") return "answer must be ok, cancel, yes, no, retry or default";
  view.answerDefault();
  return kDone;
}

Outcome fileAction(const Words& w, ScriptView& view) {
  if (!w.count(2)) return std::nullopt;
  // The quotes decide: file "cancel" chooses a file of that name, while a bare cancel dismisses
  // the choice. Script texts are held in the code page, so the path is converted to UTF-8 here.
  if (w.text(1))
    view.chooseFile(toUtf8(*w.text(1)));
  else if (w[1] == "cancel")
    view.cancelFile();
  else
    return "file needs a quoted path or cancel";
  return kDone;
}

// Any second word but ok and cancel is refused first, so the comparison below yields false for
// cancel alone.
Outcome printAction(const Words& w, ScriptView& view) {
  if (!w.count(2) || (w[1] != "ok" && w[1] != "cancel")) return std::nullopt;
  view.print(w[1] == "ok");
  return kDone;
}

struct Action {
  std::string_view verb;
  Outcome (*read)(const Words&, ScriptView&);
};
// Each verb stands here once and in no other table, so the order of rows does not matter. A reader
// serving several verbs tells them apart by word 0.
constexpr Action kActions[] = {
    {"focus", oneNumberAction<&ScriptView::focus>},
    {"type", typeAction},
    {"button", oneNumberAction<&ScriptView::button>},
    {"key", keyAction},
    {"menu", oneNumberAction<&ScriptView::menu>},
    {"select", twoNumberAction<&ScriptView::select>},
    {"check", checkAction},
    {"uncheck", checkAction},
    {"radio", checkAction},
    {"tab", twoNumberAction<&ScriptView::tab>},
    {"cell", cellAction},
    {"close", closeAction},
    {"timer", oneNumberAction<&ScriptView::timer>},
    {"answer", answerAction},
    {"file", fileAction},
    {"print", printAction},
    {"screen", twoNumberAction<&ScriptView::setScreen>},
};

// An expectation: a check of the model, empty when it holds, else what was
// found; none when the words do not fit the verb's form.
using Check = std::function<std::string(const Model&)>;

// Works in two stages, as the other expectations do: the words are checked now, but the control is
// looked up only when the check runs, since the dialog may not be loaded yet. The closure owns
// copies of the id and the text.
std::optional<Check> fieldExpectation(const Words& w, ScriptView&) {
  if (!w.count(3) || !w.n(1) || !w.text(2)) return std::nullopt;
  const int id = *w.n(1);
  const std::string want = *w.text(2);
  return [id, want](const Model& m) -> std::string {
    const Control* c = lookUp(m, id);
    if (!c) return "no field " + std::to_string(id);
    std::string have = c->text;
    // A list is compared by its selected row, not by its own text. Rows count from 1, so selected
    // 2 reads items[1]; with nothing selected the field counts as empty.
    if (c->kind == ControlKind::ListBox || c->kind == ControlKind::ComboBox)
      have = c->selected > 0 ? c->items[static_cast<std::size_t>(c->selected - 1)] : std::string();
    // Both sides lose their padding for the comparison, but the message shows the text as it is
    // held.
    return trimRight(have) == trimRight(want) ? std::string() : "field holds " + quotedText(have);
  };
}

std::optional<Check> stateExpectation(const Words& w, ScriptView&) {
  if (!w.count(3) || !w.n(1) || !w.n(2)) return std::nullopt;
  const int id = *w.n(1), want = *w.n(2);
  return [id, want](const Model& m) -> std::string {
    const Control* c = lookUp(m, id);
    if (!c) return "no field " + std::to_string(id);
    return c->state == want ? std::string() : "state is " + std::to_string(c->state);
  };
}

// expect-colour (the text's) and expect-back (the background's).
std::optional<Check> colourExpectation(const Words& w, ScriptView&) {
  if (!w.count(5) || !w.n(1) || !w.n(2) || !w.n(3) || !w.n(4)) return std::nullopt;
  // Packs the three parts into one number, the form controls hold: 255 128 0 becomes 0xFF8000.
  const int id = *w.n(1), want = rgb(*w.n(2), *w.n(3), *w.n(4));
  const bool back = w[0] == "expect-back";
  return [id, want, back](const Model& m) -> std::string {
    const Control* c = lookUp(m, id);
    if (!c) return "no field " + std::to_string(id);
    const int have = back ? c->backColour : c->textColour;
    if (have == want) return {};
    // The default must be singled out: it is -1, and split into bytes it would read as 255 255
    // 255, the same as white.
    return have == kDefaultColour ? std::string("colour is the default")
                                  : "colour is " + std::to_string((have >> 16) & 255) + " " +
                                        std::to_string((have >> 8) & 255) + " " + std::to_string(have & 255);
  };
}

std::optional<Check> focusExpectation(const Words& w, ScriptView&) {
  if (!w.count(2) || !w.n(1)) return std::nullopt;
  const int want = *w.n(1);
  return [want](const Model& m) -> std::string {
    // Looks only at the dialog in front; where the focus stands in the dialogs behind it plays no
    // part.
    const Dialog* d = m.dialog(m.activeDialog());
    if (!d) return "no window is on screen";
    return d->focus == want ? std::string() : "the focus is on " + std::to_string(d->focus);
  };
}

std::optional<Check> dialogExpectation(const Words& w, ScriptView&) {
  if (!w.count(2) || !w.n(1)) return std::nullopt;
  const int want = *w.n(1);
  return [want](const Model& m) -> std::string {
    return m.activeDialog() == want ? std::string() : "dialog " + std::to_string(m.activeDialog()) + " is in front";
  };
}

std::optional<Check> titleExpectation(const Words& w, ScriptView&) {
  if (!w.count(2) || !w.text(1)) return std::nullopt;
  const std::string want = *w.text(1);
  return [want](const Model& m) -> std::string {
    const Dialog* d = m.dialog(m.activeDialog());
    // A dialog that is the face of the main window has its title there, so the main window's title
    // is used for it, and also when no dialog is in front.
    const std::string have = !d || d->mainWindowFace ? m.mainWindow().title : d->title;
    return trimRight(have) == trimRight(want) ? std::string() : "title is " + quotedText(have);
  };
}

std::optional<Check> statusExpectation(const Words& w, ScriptView&) {
  if (!w.count(3) || !w.n(1) || !w.text(2)) return std::nullopt;
  const int part = *w.n(1);
  const std::string want = *w.text(2);
  return [part, want](const Model& m) -> std::string {
    const std::string have = m.statusBarGet(part);
    return trimRight(have) == trimRight(want) ? std::string() : "status part holds " + quotedText(have);
  };
}

std::optional<Check> messageExpectation(const Words& w, ScriptView& view) {
  if (!w.count(2) || !w.text(1)) return std::nullopt;
  const std::string want = *w.text(1);
  // Message boxes are recorded by the view and not in the Model, so the check keeps a pointer to
  // the view, which must still exist when the check runs.
  ScriptView* shown = &view;
  return [want, shown](const Model&) -> std::string {
    if (shown->messageBoxes().empty()) return "no message box was shown";
    // Only the latest box counts, and its text must match exactly: trailing blanks are not dropped
    // here as they are for fields and titles.
    const std::string& have = shown->messageBoxes().back().request.text;
    return have == want ? std::string() : "the last message box says " + quotedText(have);
  };
}

std::optional<Check> menuExpectation(const Words& w, ScriptView&) {
  if (!w.count(3) || !w.n(1) || (w[2] != "enabled" && w[2] != "grayed")) return std::nullopt;
  const int command = *w.n(1);
  const bool enabled = w[2] == "enabled";
  return [command, enabled](const Model& m) -> std::string {
    // The cast is there because the check receives a const Model. A negative state means there is
    // no such item, and 1 counts as enabled.
    int state = const_cast<Model&>(m).menuGetState(command);
    if (state < 0) return "no menu item " + std::to_string(command);
    return (state == 1) == enabled ? std::string() : std::string("the item is ") + (state ? "enabled" : "grayed");
  };
}

std::optional<Check> checkedExpectation(const Words& w, ScriptView&) {
  if (!w.count(3) || !w.n(1) || (w[2] != "on" && w[2] != "off")) return std::nullopt;
  const int id = *w.n(1);
  const bool on = w[2] == "on";
  return [id, on](const Model& m) -> std::string {
    const Control* c = lookUp(m, id);
    if (!c) return "no field " + std::to_string(id);
    return c->checked == on ? std::string() : std::string("it is ") + (c->checked ? "on" : "off");
  };
}

std::optional<Check> selectedExpectation(const Words& w, ScriptView&) {
  if (!w.count(3) || !w.n(1) || !w.n(2)) return std::nullopt;
  // Rows count from 1, as in fieldExpectation.
  const int id = *w.n(1), want = *w.n(2);
  return [id, want](const Model& m) -> std::string {
    const Control* c = lookUp(m, id);
    if (!c) return "no field " + std::to_string(id);
    return c->selected == want ? std::string() : "row " + std::to_string(c->selected) + " is selected";
  };
}

std::optional<Check> cellExpectation(const Words& w, ScriptView&) {
  if (!w.count(5) || !w.n(1) || !w.n(2) || !w.n(3) || !w.text(4)) return std::nullopt;
  const int id = *w.n(1), column = *w.n(2), row = *w.n(3);
  const std::string want = *w.text(4);
  return [id, column, row, want](const Model& m) -> std::string {
    const Control* c = lookUp(m, id);
    if (!c || c->kind != ControlKind::Grid) return "no grid " + std::to_string(id);
    // Column and row count from 1. This test must stay ahead of the access below, which computes
    // an index without checking it.
    if (column < 1 || row < 1 || column > static_cast<int>(c->columns.size()) || row > c->rows) return "no such cell";
    // Cells lie row after row in one vector: in a grid of 4 columns, column 2 of row 3 is index 2
    // * 4 + 1 = 9.
    const std::string& have =
        c->cells[static_cast<std::size_t>(row - 1) * c->columns.size() + static_cast<std::size_t>(column - 1)];
    return trimRight(have) == trimRight(want) ? std::string() : "cell holds " + quotedText(have);
  };
}

// The run waits until the file exists: a test's word to a program started
// as a process to go on. A minute at most, then the run fails. Kept apart
// from the code of every other line, which a run goes through all the time.
[[gnu::cold]] std::string awaitFile(const std::string& path) {
  // 6000 polls with a pause of 10 ms each make the minute. The caller is blocked for that time.
  constexpr int kPolls = 6000;
  for (int i = 0; i < kPolls; ++i) {
    // Existence alone is tested, so an empty file will do.
    if (::access(path.c_str(), F_OK) == 0) return {};
    ::usleep(10000);
  }
  return "the file " + quotedText(path) + " did not come";
}

// Written as an expectation so that the wait happens when the check is run, not when the line is
// read. The first pass over the script therefore reads this line without waiting.
[[gnu::cold]] std::optional<Check> fileAwaited(const Words& w, ScriptView&) {
  if (!w.count(2) || !w.text(1)) return std::nullopt;
  return [path = *w.text(1)](const Model&) { return awaitFile(path); };
}

struct Expectation {
  std::string_view verb;
  // Unlike Action::read, this hands back a check for readLine to pass to the view. Messages about
  // a bad form are not possible here, only none.
  std::optional<Check> (*read)(const Words&, ScriptView&);
};
constexpr Expectation kExpectations[] = {
    {"expect-field", fieldExpectation},     {"expect-state", stateExpectation},
    {"expect-colour", colourExpectation},   {"expect-back", colourExpectation},
    {"expect-focus", focusExpectation},     {"expect-dialog", dialogExpectation},
    {"expect-title", titleExpectation},     {"expect-status", statusExpectation},
    {"expect-message", messageExpectation}, {"expect-menu", menuExpectation},
    {"expect-checked", checkedExpectation}, {"expect-selected", selectedExpectation},
    {"expect-cell", cellExpectation},       {"await-file", fileAwaited},
};

// One line of the script, an action or an expectation: empty on success,
// else the message.
std::string readLine(const std::vector<Word>& line, ScriptView& view) {
  const Words w{line};
  for (const auto& [verb, read] : kActions)
    if (w[0] == verb)
      if (Outcome outcome = read(w, view)) return *outcome;
  // Reached also by a known action whose words do not fit. No expectation shares its verb, so it
  // falls through to the message at the end.
  const std::string what = lineText(line);
  for (const auto& [verb, read] : kExpectations)
    if (w[0] == verb)
      if (std::optional<Check> check = read(w, view)) {
        // The line's text goes along with the check, so the view can name the expectation it
        // belongs to.
        view.expect(what, std::move(*check));
        return {};
      }
  return "cannot read \"" + what + "\"";
}

// A script read a line at a time: which program its lines are for, and
// where each line stands for messages and the transcript.
class ScriptReader {
 public:
  // The program name must already have gone through programName, since next compares it with names
  // in that form.
  ScriptReader(std::unique_ptr<std::istream> in, std::string fileName, std::string program)
      : in_(std::move(in)), fileName_(std::move(fileName)), program_(std::move(program)) {}

  // The next line meant for this program, as words; false at the end or,
  // with `error` set, at a line that cannot be read.
  bool next(std::vector<Word>& words, std::string& error) {
    while (std::getline(*in_, line_)) {
      // Counts each line, also empty ones and those of other programs, so the number agrees with
      // the file.
      ++lineNo_;
      // Splitting comes before the question whose line it is, so a line that cannot be split is an
      // error even in another program's part.
      if (const std::string message = splitWords(line_, words); !message.empty()) {
        error = where() + ": " + message;
        return false;
      }
      // Gives callers their guarantee: after true there is at least one word, and words[0] may be
      // read.
      if (words.empty()) continue;
      if (words[0].text == "program" && !words[0].quoted) {
        if (words.size() != 2) {
          error = where() + ": program needs one name";
          return false;
        }
        // Holds until the next program line, so a program may have several parts in one script.
        // "program Shop.EXE" opens a part for the program "shop".
        mine_ = programName(words[1].text) == program_;
      } else if (mine_) {
        return true;
      }
    }
    // The error is left untouched at the end, so callers must pass in an empty one to tell the end
    // from a failure.
    return false;
  }

  // Names the line read last, so it must be asked for before the next call of next.
  std::string where() const { return fileName_ + ":" + std::to_string(lineNo_); }
  int lineNo() const { return lineNo_; }

 private:
  std::unique_ptr<std::istream> in_;
  std::string fileName_;
  std::string program_;
  std::string line_;
  int lineNo_ = 0;
  bool mine_ = true;
};

// Settings are applied to the real view in the first pass and skipped in the second. The words
// must not be empty, which ScriptReader::next ensures.
bool isSetting(const std::vector<Word>& words) { return words[0].text == "screen" && !words[0].quoted; }

// One line read into `view`: empty on success, else "file:line: message".
std::string readInto(const ScriptReader& reader, const std::vector<Word>& words, ScriptView& view) {
  // The line number is set only while this line is read and then goes back to 0, so that later
  // calls on the view are not put down to it.
  view.setSourceLine(reader.lineNo());
  std::string message = readLine(words, view);
  view.setSourceLine(0);
  return message.empty() ? message : reader.where() + ": " + message;
}

// Every line is read once up front, so a line that cannot be read stops the
// run before it starts and the settings hold from the start; the actions are
// queued only as the run reaches them, so a long script costs neither the
// time nor the memory of holding all of it.
bool loadScriptFrom(const std::function<std::unique_ptr<std::istream>()>& open, const std::string& fileName,
                    std::string_view program, ScriptView& view, std::string* error) {
  const std::string me = programName(program);
  {
    // Lives only in this block, so the first stream is closed before the script is opened again
    // from its start.
    ScriptReader reader(open(), fileName, me);
    ScriptView checked;
    checked.setSourceFile(fileName);
    std::vector<Word> words;
    std::string message;
    while (reader.next(words, message)) {
      // Ordinary lines go to the throwaway view, settings straight to the real one. If a later
      // line turns out unreadable, the settings before it have already been applied.
      message = readInto(reader, words, isSetting(words) ? view : checked);
      if (!message.empty()) break;
      // Empties the queue after each line, so that checking a long script does not pile up its
      // actions.
      checked.discardQueued();
    }
    // Set either by next, for a line that cannot be split, or by readInto, for one whose words
    // make no sense.
    if (!message.empty()) {
      if (error) *error = message;
      return false;
    }
  }
  view.setSourceFile(fileName);
  // Shared because std::function needs a callable that can be copied, and the reader owns its
  // stream. It also keeps the place in the script between calls of the feed.
  auto reader = std::make_shared<ScriptReader>(open(), fileName, me);
  // The feed refers to the view it is given to, so the view must stay at its address for as long
  // as the feed is used.
  view.setFeed([reader, &view](std::string& message) {
    std::vector<Word> words;
    // One call queues one line and returns true. False with an empty message is the end of the
    // script, false with a message is a line that cannot be read.
    while (reader->next(words, message)) {
      if (isSetting(words)) continue;
      message = readInto(*reader, words, view);
      return message.empty();
    }
    return false;
  });
  return true;
}

}  // namespace

bool loadScript(std::string_view text, const std::string& fileName, std::string_view program, ScriptView& view,
                std::string* error) {
  // The script is opened twice, and each stream takes its own copy of the text, so the caller's
  // text need not outlive this call.
  auto kept = std::make_shared<const std::string>(text);
  return loadScriptFrom([kept] { return std::make_unique<std::istringstream>(*kept); }, fileName, program, view,
                        error);
}

std::unique_ptr<ScriptView> scriptViewFromEnvironment(std::string_view program, std::string* error) {
  const char* scriptPath = std::getenv("ZUNTA_KIT_SCRIPT");
  // A variable set to nothing counts as not set.
  if (!scriptPath || !*scriptPath) {
    if (error) *error = "ZUNTA_KIT_SCRIPT is not set";
    return nullptr;
  }
  // Copied because the pointer from getenv can become invalid when the environment changes.
  const std::string path = scriptPath;
  // Tested here because loadScriptFrom does not look at whether its stream opened: a missing file
  // would pass for an empty script.
  if (!std::ifstream(path, std::ios::binary)) {
    if (error) *error = path + ": cannot open the script";
    return nullptr;
  }
  auto view = std::make_unique<ScriptView>(ScriptView::OnFailure::Exit);
  if (const char* transcript = std::getenv("ZUNTA_KIT_TRANSCRIPT"); transcript && *transcript) {
    // Several programs may write at once: one append of one whole line each.
    const std::string transcriptPath = transcript;
    const std::string prefix = programName(program) + ": ";
    // The function outlives this block, so it holds its own copies of the path and the prefix.
    view->setTranscript([transcriptPath, prefix](const std::string& line) {
      // O_APPEND puts each write at the current end of the file, whoever wrote last. O_CLOEXEC
      // keeps the descriptor from programs started meanwhile.
      const int fd = ::open(transcriptPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
      // A transcript that cannot be opened loses the line but does not stop the run; the result of
      // the write is ignored for the same effect.
      if (fd < 0) return;
      const std::string whole = prefix + line + "\n";
      [[maybe_unused]] ssize_t n = ::write(fd, whole.data(), whole.size());
      ::close(fd);
    });
  }
  // The script is read from the file as the run goes.
  if (!loadScriptFrom([path] { return std::make_unique<std::ifstream>(path, std::ios::binary); }, path, program,
                      *view, error))
    return nullptr;
  // Moving the pointer out leaves the view itself in place, so the reference held by its feed
  // stays valid.
  return view;
}

}  // namespace kit
