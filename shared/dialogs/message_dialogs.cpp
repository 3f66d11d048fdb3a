/*
 * Shows the shared message boxes, notices and questions. Plain boxes go through showMessageBox,
 * which calls the function set by setMessageBoxFunction or else the GUI kit. The resource dialogs
 * are driven on the kit directly: load, fill in the texts, show, unload, then select the caller's
 * dialog again when its number is above 0.
 */
#include "shared/dialogs/message_dialogs.h"

#include <algorithm>

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/engine/error_texts.h"

namespace dialogs {

using namespace cp1251::literals;

namespace {

// The function lives inside a routine so that it is constructed at first use, even when that
// happens during the start-up of another source file.
MessageBoxFunction& currentFunction() {
  static MessageBoxFunction function;
  return function;
}

// The line input of the console question: it reads nothing and reports no
// cancel, leaving the answer field as preset.
enum class LineInput { Read, Cancelled };
LineInput readAnswerLine(int /*row*/, int /*column*/, std::string& /*answer*/) { return LineInput::Read; }

// Both cases of the Cyrillic letters and the small Latin ones become 'N' or 'Y'; capital N and Y,
// like other characters, pass through unchanged.
char normaliseAnswer(char c) {
  static constexpr auto kNo = "Нн"_cp;
  static constexpr auto kYes = "Дд"_cp;
  if (c == kNo.data[0] || c == kNo.data[1] || c == 'n') return 'N';
  if (c == kYes.data[0] || c == kYes.data[1] || c == 'y') return 'Y';
  return c;
}

}  // namespace

void setMessageBoxFunction(MessageBoxFunction function) { currentFunction() = std::move(function); }

kit::Answer showMessageBox(std::string_view text, std::string_view title, kit::Buttons buttons, kit::Icon icon,
                           int defaultButton) {
  if (currentFunction()) return currentFunction()(text, title, buttons, icon, defaultButton);
  return kit::messageBox(text, title, buttons, icon, defaultButton);
}

void ShowMessageLines(int lineCount, int lineLength, std::string_view text) {
  showMessageBox(engine::joinMessageLines(lineCount, lineLength, text), "Zunta Message", kit::Buttons::Ok,
                 kit::Icon::None, 1);
}

namespace {

// Cuts a field of exactly `width` characters, blank-padded. With a text of 120 characters, the
// piece from 100 holds 20 characters and 30 blanks, and the piece from 150 is all blank, so no
// caller has to check the length.
std::string part(std::string_view text, std::size_t from, std::size_t width) {
  std::string out(width, ' ');
  if (from < text.size()) {
    const std::size_t n = std::min(width, text.size() - from);
    out.replace(0, n, text.substr(from, n));
  }
  return out;
}

int belowMiddle() { return kit::screenHeight() / 2 + 100; }
}  // namespace

void ShowFiveLineDialog(int callingDialog, std::string_view text) {
  kit::dialogLoad(kFiveLineDialog);
  for (int i = 0; i < 5; ++i)
    kit::dialogPutString(kFirstNoticeLine + i, part(text, 50 * static_cast<std::size_t>(i), 50));
  kit::dialogShow(kit::kDefaultPosition, kit::kDefaultPosition, 0, kit::ShowMode::Modal);
  kit::dialogUnload();
  if (callingDialog > 0) kit::dialogSelect(callingDialog);
}

void AskOneLineQuestion(int callingDialog, int& answer, std::string_view question) {
  answer = 0;
  kit::dialogLoad(kQuestionDialog);
  kit::dialogPutString(kQuestionText, part(question, 0, 40));
  // Only button 1 changes the answer; every other result leaves the 0 set at the start.
  if (kit::dialogShow(kit::kDefaultPosition, belowMiddle(), 0, kit::ShowMode::Modal) == 1) answer = -1;
  kit::dialogUnload();
  if (callingDialog > 0) kit::dialogSelect(callingDialog);
}

UnsavedChoice AskAboutUnsavedChanges(std::string_view title) {
  switch (showMessageBox("Данните не са записани!\rДа ги запиша ли?"_cp, title, kit::Buttons::YesNoCancel,
                         kit::Icon::Question, 1)) {
    case kit::Answer::Yes: return UnsavedChoice::Save;
    case kit::Answer::No: return UnsavedChoice::Discard;
    // Cancel and whatever else is not Yes or No end here, so changes are dropped only on an
    // explicit No.
    default: return UnsavedChoice::Stay;
  }
}

void ShowWaitDialog(int dialogAfterwards, bool show) {
  if (show) {
    kit::dialogLoad(kWaitDialog);
    kit::dialogShow(kit::kDefaultPosition, belowMiddle(), 0, kit::ShowMode::SemiModeless);
    return;
  }
  // The unload names no dialog, so the wait window is selected first in case the work in between
  // selected another.
  kit::dialogSelect(kWaitDialog);
  kit::dialogUnload();
  if (dialogAfterwards > 0) kit::dialogSelect(dialogAfterwards);
}

YesNoAnswer AskYesNo(int row, int column, char defaultAnswer) {
  const char wanted = normaliseAnswer(defaultAnswer);
  // With a yes or no default only yes or no is accepted; with another default, any character is,
  // and it is merely compared.
  const bool strict = wanted == 'Y' || wanted == 'N';
  for (;;) {
    std::string answer(80, ' ');
    // Presetting the default ends the loop on its first pass, since the input leaves the answer as
    // it is.
    answer[0] = defaultAnswer;
    if (readAnswerLine(row + 1, column + 1, answer) == LineInput::Cancelled) return YesNoAnswer::Cancelled;
    const char given = normaliseAnswer(answer[0]);
    if (strict && given != 'Y' && given != 'N') continue;
    return given == wanted ? YesNoAnswer::AsDefault : YesNoAnswer::Differs;
  }
}

}  // namespace dialogs
