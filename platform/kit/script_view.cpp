/*
 * Runs a program against a queue of scripted user actions in place of a person. The fluent calls
 * append actions; the program's waits and its modal questions take them off the front, so the
 * script's order has to match the order in which the program asks. Both ways of taking go through
 * the same refill, which turns to the feed once the queue is dry. Model changes seen by the
 * observer, and requests made to the view, become transcript lines. A mismatch ends in one failure
 * routine that throws or exits.
 */
#include "platform/kit/script_view.h"

#include <cstdlib>
#include <iostream>

#include "platform/kit/codepage.h"
#include "platform/kit/line_words.h"

namespace kit {

namespace {

const char* answerName(Answer a) {
  switch (a) {
    case Answer::Ok: return "ok";
    case Answer::Cancel: return "cancel";
    case Answer::Yes: return "yes";
    case Answer::No: return "no";
    case Answer::Retry: return "retry";
  }
  return "?";
}

// The order counts: messageBox() reads a 1-based default button as a position in this list, so for
// YesNoCancel a default of 2 means No.
std::vector<Answer> answersOf(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return {Answer::Ok};
    case Buttons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
  }
  return {Answer::Ok};
}

}  // namespace

std::string ScriptView::Action::describe(const std::string& file) const {
  std::string d;
  switch (kind) {
    case Focus: d = "focus " + std::to_string(a); break;
    case Type: d = "type " + std::to_string(a) + " " + quotedText(text); break;
    case Button: d = "button " + std::to_string(a); break;
    case Key: d = "key " + text; break;
    case Menu: d = "menu " + std::to_string(a); break;
    case Select: d = "select " + std::to_string(a) + " " + std::to_string(b); break;
    case Check: d = (b ? "check " : "uncheck ") + std::to_string(a); break;
    case Tab: d = "tab " + std::to_string(a) + " " + std::to_string(b); break;
    case GridCell: d = "cell " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c); break;
    case TypeCell:
      d = "cell " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " + quotedText(text);
      break;
    case Close: d = "close"; break;
    case Timer: d = "timer " + std::to_string(a); break;
    case Reply: d = std::string("answer ") + answerName(answer); break;
    case ReplyDefault: d = "answer default"; break;
    case ChooseFile: d = "file " + quotedText(text); break;
    case CancelFile: d = "file cancel"; break;
    case Print: d = a ? "print ok" : "print cancel"; break;
    case Expect: d = text; break;
  }
  return line > 0 ? file + ":" + std::to_string(line) + ": " + d : d;
}

ScriptView::ScriptView(OnFailure onFailure) : onFailure_(onFailure) {}

ScriptView::~ScriptView() {
  // The observer holds this view's address, so it has to come off before the view goes; the model
  // attached last must still exist at this point.
  if (attached_) attached_->setObserver(nullptr);
  drainFeed();
  // Leftover actions are noted rather than failed, as a throw from a destructor would end the
  // program. The feed is drained first so that the number covers the unread rest as well.
  if (!actions_.empty())
    note("script left " + std::to_string(actions_.size()) + " actions unused, first: " + described(actions_.front()));
}

ScriptView& ScriptView::queue(Action action) {
  action.line = sourceLine_;
  actions_.push_back(std::move(action));
  return *this;
}

ScriptView& ScriptView::focus(int field) { return queue({Action::Focus, field}); }
ScriptView& ScriptView::type(int field, std::string text) {
  // The braces fill kind, a, b and c in the order Action declares them, here and in the calls
  // below; moving those members would change what the actions carry.
  Action a{Action::Type, field};
  a.text = std::move(text);
  return queue(std::move(a));
}
ScriptView& ScriptView::button(int id) { return queue({Action::Button, id}); }
ScriptView& ScriptView::key(std::string name) {
  Action a{Action::Key};
  a.text = std::move(name);
  return queue(std::move(a));
}
ScriptView& ScriptView::menu(int command) { return queue({Action::Menu, command}); }
ScriptView& ScriptView::select(int field, int row) { return queue({Action::Select, field, row}); }
ScriptView& ScriptView::check(int field, bool on) { return queue({Action::Check, field, on ? 1 : 0}); }
ScriptView& ScriptView::tab(int tabField, int page) { return queue({Action::Tab, tabField, page}); }
ScriptView& ScriptView::gridCell(int grid, int column, int row) { return queue({Action::GridCell, grid, column, row}); }
ScriptView& ScriptView::typeCell(int grid, int column, int row, std::string text) {
  Action a{Action::TypeCell, grid, column, row};
  a.text = std::move(text);
  return queue(std::move(a));
}
ScriptView& ScriptView::close() { return queue({Action::Close}); }
ScriptView& ScriptView::timer(int id) { return queue({Action::Timer, id}); }
ScriptView& ScriptView::answer(Answer answer) {
  Action a{Action::Reply};
  a.answer = answer;
  return queue(std::move(a));
}
ScriptView& ScriptView::answerDefault() { return queue({Action::ReplyDefault}); }
ScriptView& ScriptView::chooseFile(std::string path) {
  Action a{Action::ChooseFile};
  a.text = std::move(path);
  return queue(std::move(a));
}
ScriptView& ScriptView::cancelFile() { return queue({Action::CancelFile}); }
ScriptView& ScriptView::print(bool confirm) { return queue({Action::Print, confirm ? 1 : 0}); }
ScriptView& ScriptView::expect(std::string what, std::function<std::string(const Model&)> check) {
  Action a{Action::Expect};
  a.text = std::move(what);
  a.check = std::move(check);
  return queue(std::move(a));
}

bool ScriptView::refill(const Model& model) {
  // A feed call may succeed without having queued anything, so the loop asks again until an action
  // arrives or the feed ends.
  while (actions_.empty() && feed_) {
    std::string error;
    if (feed_(error)) continue;
    // Dropped before fail() can throw, so that a later wait does not read on behind the end or the
    // unreadable line.
    feed_ = nullptr;
    if (!error.empty()) fail(model, error);
  }
  return !actions_.empty();
}

// The rest of the script queued, for a count of what was left; a line that
// cannot be read ends the count there.
void ScriptView::drainFeed() {
  std::string error;
  // The error text is dropped here, unlike in refill(): the destructor runs this too, and a
  // failure thrown from there would end the program.
  while (feed_ && feed_(error)) {
  }
  feed_ = nullptr;
}

std::size_t ScriptView::remaining() {
  drainFeed();
  return actions_.size();
}

std::vector<std::string> ScriptView::remainingActions() {
  drainFeed();
  std::vector<std::string> out;
  for (const Action& a : actions_) out.push_back(described(a));
  return out;
}

void ScriptView::note(const std::string& line) {
  if (transcript_) transcript_(line);
}

void ScriptView::fail(const Model& model, const std::string& reason) {
  const std::string text = "scripted run failed: " + reason + "\n--- screen ---\n" + model.dump();
  note(text);
  if (onFailure_ == OnFailure::Throw) throw ScriptError(text);
  std::cerr << text;
  // std::exit unwinds no stack, so a view held in a local variable does not run its destructor,
  // and its note of unused actions is not written.
  std::exit(kScriptFailureExit);
}

void ScriptView::attach(Model& model) {
  // A former model is let go first, or its changes would still be reported here; attaching the
  // same model again just replaces the observer.
  if (attached_ && attached_ != &model) attached_->setObserver(nullptr);
  attached_ = &model;
  model.setObserver([this, &model](const Change& change) { observe(model, change); });
}

void ScriptView::observe(Model& model, const Change& change) {
  switch (change.what) {
    // No break is needed, as fail() does not return. In Throw mode the exception leaves through
    // the model call that reported the change.
    case Change::Error: fail(model, "kit call went wrong: " + model.lastError());
    case Change::DialogShown:
      if (const Dialog* d = model.dialog(change.dialog))
        note("show dialog " + std::to_string(d->id) + " " + quotedText(d->title));
      break;
    case Change::DialogHidden: note("hide dialog " + std::to_string(change.dialog)); break;
    case Change::DialogTitle:
      if (const Dialog* d = model.dialog(change.dialog))
        note("title " + std::to_string(d->id) + " " + quotedText(d->title));
      break;
    case Change::Window:
    case Change::WindowTitle:
      if (model.mainWindow().open) note("window " + quotedText(model.mainWindow().title));
      break;
    case Change::StatusBar:
      // Parts are counted from 1, so control 1 reads statusTexts[0]; a change without a part
      // number writes nothing.
      if (change.control > 0)
        note("status " + std::to_string(change.control) + " " +
             quotedText(model.mainWindow().statusTexts[static_cast<std::size_t>(change.control - 1)]));
      break;
    default: break;
  }
}

// Plays actions until the model holds an event. An action that yields none, such as a check, is
// followed at once by the next; after an event the loop stops, so whatever is queued behind it
// meets the model as a later wait finds it.
void ScriptView::waitForEvent(Model& model) {
  while (!model.hasEvent()) {
    if (!refill(model)) fail(model, "the program waits for an event, but the script holds no more");
    Action a = std::move(actions_.front());
    actions_.pop_front();
    if (a.kind != Action::Expect && transcript_) note("> " + described(a));
    std::string why;
    bool done = true;
    switch (a.kind) {
      case Action::Focus: done = model.userFocus(a.a, &why); break;
      case Action::Type: done = model.userType(a.a, a.text, &why); break;
      case Action::Button: done = model.userPressButton(a.a, &why); break;
      case Action::Key: done = model.userKey(a.text, &why); break;
      case Action::Menu: done = model.userMenu(a.a, &why); break;
      case Action::Select: done = model.userSelect(a.a, a.b, &why); break;
      case Action::Check: done = model.userCheck(a.a, a.b != 0, &why); break;
      case Action::Tab: done = model.userTab(a.a, a.b, &why); break;
      case Action::GridCell: done = model.userGridCell(a.a, a.b, a.c, &why); break;
      case Action::TypeCell: done = model.userTypeCell(a.a, a.b, a.c, a.text, &why); break;
      case Action::Close: done = model.userClose(&why); break;
      case Action::Timer: done = model.userTimer(a.a, &why); break;
      case Action::Expect:
        why = a.check(model);
        done = why.empty();
        break;
      case Action::Reply:
      case Action::ReplyDefault:
      case Action::ChooseFile:
      case Action::CancelFile:
      case Action::Print:
        // Answers belong to a modal question. One that turns up here means the script expected a
        // question the program did not ask, so the run fails instead of skipping it.
        why = "no dialog is asking; the program waits for an event";
        done = false;
        break;
    }
    if (!done) fail(model, described(a) + ": " + why);
  }
}

// Gives the modal questions their next action. Checks on the way run against the model as it
// stands while the question is open. What comes back may be of the wrong kind, such as a Button;
// the callers test that, so their messages can name the question.
bool ScriptView::nextAnswerAction(Model& model, Action& out, const char* waitingFor) {
  for (;;) {
    if (!refill(model)) fail(model, std::string("the script holds no answer to the ") + waitingFor);
    Action a = std::move(actions_.front());
    actions_.pop_front();
    if (a.kind == Action::Expect) {
      const std::string why = a.check(model);
      if (!why.empty()) fail(model, described(a) + ": " + why);
      continue;
    }
    if (transcript_) note("> " + described(a));
    out = std::move(a);
    return true;
  }
}

Answer ScriptView::messageBox(Model& model, const MessageBoxRequest& request) {
  note("message box " + quotedText(request.title) + " " + quotedText(request.text));
  // Recorded before the answer is sought, with Ok as a provisional value, so a run that fails at
  // this box still lists it.
  boxes_.push_back({request, Answer::Ok});
  Action a{Action::Reply};
  nextAnswerAction(model, a, "message box");
  const std::vector<Answer> allowed = answersOf(request.buttons);
  Answer answer;
  if (a.kind == Action::ReplyDefault) {
    // The default counts from 1: with YesNo, 2 gives index 1 and so No, while 0 or 3 lies outside
    // the two buttons and falls back to the first, Yes.
    const int i = request.defaultButton >= 1 && request.defaultButton <= static_cast<int>(allowed.size())
                      ? request.defaultButton - 1
                      : 0;
    answer = allowed[static_cast<std::size_t>(i)];
  } else if (a.kind == Action::Reply) {
    answer = a.answer;
    bool fits = false;
    for (Answer b : allowed) fits = fits || b == answer;
    if (!fits) fail(model, described(a) + ": the message box " + quotedText(request.text) + " has no such button");
  } else {
    fail(model,
         "the message box " + quotedText(request.text) + " is shown, but the script goes on with " + described(a));
  }
  boxes_.back().answer = answer;
  return answer;
}

bool ScriptView::fileDialog(Model& model, const FileDialogRequest& request, std::string& chosen) {
  note(std::string(request.save ? "save" : "open") + " file dialog " + quotedText(request.title));
  fileDialogs_.push_back(request);
  Action a{Action::CancelFile};
  nextAnswerAction(model, a, "file dialog");
  if (a.kind == Action::CancelFile) return false;
  if (a.kind != Action::ChooseFile) fail(model, "a file dialog is shown, but the script goes on with " + described(a));
  chosen = a.text;
  return true;
}

int ScriptView::printWindowImage(Model& model, const PrintRequest& request) {
  note("print dialog " + std::to_string(request.dialog) + " " + quotedText(request.documentTitle));
  Action a{Action::Print};
  nextAnswerAction(model, a, "print dialog");
  if (a.kind != Action::Print) fail(model, "the print dialog is shown, but the script goes on with " + described(a));
  if (!a.a) return 0;
  // File dialogs are recorded as soon as they are asked for; a print is kept only once it is
  // confirmed.
  prints_.push_back(request);
  return 1;
}

void ScriptView::playSound(const std::string& path, bool wait) {
  note("sound " + quotedText(path) + (wait ? " wait" : ""));
  sounds_.push_back(path);
}

void ScriptView::clipboardPut(const std::string& text) {
  note("clipboard " + quotedText(text));
  clipboard_ = text;
}

}  // namespace kit
