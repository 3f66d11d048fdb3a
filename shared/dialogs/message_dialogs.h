// The small message boxes and questions every program shows. Texts are code
// page 1251 bytes. Every box of these routines and of the engine's kit
// reporter goes through showMessageBox, which uses the GUI kit unless a
// program or test has put another function in its place.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/kit/message_box.h"

namespace dialogs {

using MessageBoxFunction =
    std::function<kit::Answer(std::string_view text, std::string_view title, kit::Buttons, kit::Icon, int)>;

// An empty function restores the GUI kit's message box.
void setMessageBoxFunction(MessageBoxFunction function);

kit::Answer showMessageBox(std::string_view text, std::string_view title, kit::Buttons buttons,
                           kit::Icon icon = kit::Icon::Information, int defaultButton = 1);

// Shows engine::joinMessageLines in a box with OK only, no icon, titled "Zunta Message".
void ShowMessageLines(int lineCount, int lineLength, std::string_view text);

// The dialogs of these routines, from the shared resources.
inline constexpr int kFiveLineDialog = 51070;
inline constexpr int kFirstNoticeLine = 51071;  // 51071..51075
inline constexpr int kQuestionDialog = 51005;
inline constexpr int kQuestionText = 52035;
inline constexpr int kWaitDialog = 51029;

// The five-line notice (dialog 51070): characters 1-50, 51-100, ... 201-250
// of `text` on its five lines; modal; afterwards the calling dialog is
// selected again.
void ShowFiveLineDialog(int callingDialog, std::string_view text);

// The one-line question (dialog 51005) with "Да" (button 1) and "Не": answer
// -1 for "Да", 0 for "Не" or the close box. Shown modal, half the screen
// height plus 100 pixels from the top.
void AskOneLineQuestion(int callingDialog, int& answer, std::string_view question);

// What to do with changes that are not saved when a program or an editor
// is about to end: the question "Данните не са записани!" with "Yes" (save,
// the default), "No" (drop them) and "Cancel" (Esc and the close box: stay).
enum class UnsavedChoice { Save, Discard, Stay };
UnsavedChoice AskAboutUnsavedChanges(std::string_view title);

// The "please wait" window (dialog 51029): `show` puts it on screen without
// waiting; otherwise it is taken away and `dialogAfterwards` (when above 0)
// selected.
void ShowWaitDialog(int dialogAfterwards, bool show);

// The console yes/no question. The line input of this system never reads
// anything, so the answer is always AsDefault (the answer equals the default);
// Differs and Cancelled (the input was cancelled) are never given.
enum class [[nodiscard]] YesNoAnswer{AsDefault, Differs, Cancelled};
YesNoAnswer AskYesNo(int row, int column, char defaultAnswer);

}  // namespace dialogs
