// The headless view. Tests (or a script file, see script_file.h) queue what
// the user does: focus moves, typed texts, keys, buttons, menu commands, list
// choices, and the answers to message boxes, file dialogs and print dialogs,
// with checks of the screen model in between. The queue is worked off in
// order whenever the program waits; a program that waits for more than the
// queue holds, or an action the screen does not allow (a disabled button, a
// field that is not there), fails the run with a dump of the screen model.
// A kit call that goes wrong (a field the dialog has not) fails it as well.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/kit/view.h"

namespace kit {

// The failure of a scripted run inside a test: the message holds the reason
// and the dump of the screen model.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Exit code of a program whose script ran out or failed (script-file runs).
inline constexpr int kScriptFailureExit = 97;

class ScriptView : public View {
 public:
  enum class OnFailure { Throw, Exit };
  explicit ScriptView(OnFailure onFailure = OnFailure::Throw);
  ~ScriptView() override;

  // --- what the user does (queued) ------------------------------------------
  ScriptView& focus(int field);
  ScriptView& type(int field, std::string text);  // 1251; focus moves there first
  ScriptView& button(int id);
  ScriptView& key(std::string name);  // "Enter", "Esc", "Tab", "F2", "Ctrl+E" ...
  ScriptView& menu(int command);
  ScriptView& select(int field, int row);        // list or combo row, from 1
  ScriptView& check(int field, bool on = true);  // check box; radio button on
  ScriptView& tab(int tabField, int page);
  ScriptView& gridCell(int grid, int column, int row);
  ScriptView& typeCell(int grid, int column, int row, std::string text);
  ScriptView& close();  // close box of the window in front
  ScriptView& timer(int id);
  ScriptView& answer(Answer answer);
  ScriptView& answerDefault();  // the message box's default button
  ScriptView& chooseFile(std::string path);
  ScriptView& cancelFile();
  ScriptView& print(bool confirm);
  // A check of the model at this point of the run: returns an empty text
  // when it holds, else what is wrong.
  ScriptView& expect(std::string what, std::function<std::string(const Model&)> check);
  // Marks the source of the actions queued next: the script file, once, and
  // the line of each (0: none).
  void setSourceFile(std::string file) { sourceFile_ = std::move(file); }
  void setSourceLine(int line) { sourceLine_ = line; }
  // The rest of a script, read as the run goes rather than queued whole up
  // front: whenever the queue has run dry, `more` queues the next actions.
  // It returns false once the script holds no more, with `error` set when a
  // line could not be read (the run then fails with it).
  using Feed = std::function<bool(std::string& error)>;
  void setFeed(Feed more) { feed_ = std::move(more); }
  // Forgets what is queued (a script read only to check its lines).
  void discardQueued() { actions_.clear(); }

  // --- settings and what the run showed --------------------------------------
  void setScreen(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }
  // Every shown message box, title, status-bar text, sound ... as UTF-8 lines.
  void setTranscript(std::function<void(const std::string&)> sink) { transcript_ = std::move(sink); }
  struct ShownBox {
    MessageBoxRequest request;
    Answer answer;
  };
  const std::vector<ShownBox>& messageBoxes() const { return boxes_; }
  const std::vector<FileDialogRequest>& fileDialogs() const { return fileDialogs_; }
  const std::vector<PrintRequest>& prints() const { return prints_; }
  const std::vector<std::string>& sounds() const { return sounds_; }
  // What the script still holds (the feed read to its end first).
  std::size_t remaining();
  void note(const std::string& line);  // one line into the transcript
  std::vector<std::string> remainingActions();

  // --- View ---------------------------------------------------------------------
  void attach(Model& model) override;
  void waitForEvent(Model& model) override;
  Answer messageBox(Model& model, const MessageBoxRequest& request) override;
  bool fileDialog(Model& model, const FileDialogRequest& request, std::string& chosen) override;
  int printWindowImage(Model& model, const PrintRequest& request) override;
  void playSound(const std::string& path, bool wait) override;
  int screenWidth() override { return screenWidth_; }
  int screenHeight() override { return screenHeight_; }
  void clipboardPut(const std::string& text) override;
  std::string clipboardGet() override { return clipboard_; }

 private:
  struct Action {
    enum Kind {
      Focus,
      Type,
      Button,
      Key,
      Menu,
      Select,
      Check,
      Tab,
      GridCell,
      TypeCell,
      Close,
      Timer,
      Reply,
      ReplyDefault,
      ChooseFile,
      CancelFile,
      Print,
      Expect,
    } kind;
    int a = 0, b = 0, c = 0;
    std::string text;
    Answer answer = Answer::Ok;
    std::function<std::string(const Model&)> check;
    int line = 0;  // in the script file; 0: queued by a test
    // As the script says it, after the file and line it stands on.
    std::string describe(const std::string& file) const;
  };
  std::string described(const Action& action) const { return action.describe(sourceFile_); }

  ScriptView& queue(Action action);
  // The queue refilled from the feed when it has run dry; false when the
  // script holds nothing more. A line the feed cannot read fails the run.
  bool refill(const Model& model);
  void drainFeed();
  [[noreturn]] void fail(const Model& model, const std::string& reason);
  // Works off checks; returns the next other action or nullptr at the end.
  bool nextAnswerAction(Model& model, Action& out, const char* waitingFor);
  void observe(Model& model, const Change& change);

  OnFailure onFailure_;
  std::deque<Action> actions_;
  Feed feed_;
  std::string sourceFile_;
  int sourceLine_ = 0;
  std::function<void(const std::string&)> transcript_;
  std::vector<ShownBox> boxes_;
  std::vector<FileDialogRequest> fileDialogs_;
  std::vector<PrintRequest> prints_;
  std::vector<std::string> sounds_;
  std::string clipboard_;
  int screenWidth_ = 1280, screenHeight_ = 1024;
  Model* attached_ = nullptr;
};

}  // namespace kit
