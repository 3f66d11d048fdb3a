/*
 * Builds the Bulgarian messages about an outgoing file as code page 1251 text and shows two of
 * them in a message box. Each Show function passes its arguments to the matching text function, so
 * the wording can also be had without a box. The malformed-line text is only returned, and its
 * caller decides how to present it.
 */
#include "shared/print/outgoing_notices.h"

#include "platform/os/cp1251.h"
#include "shared/dialogs/message_dialogs.h"

namespace print {

using namespace cp1251::literals;

namespace {

constexpr const char* kTitle = "Zunta Message";
constexpr std::size_t kListedNotes = 20;

}  // namespace

std::string OutgoingFailureText(std::string_view fileName, const os::OutgoingWrite& write, LeftFile left) {
  return "Файлът "_cp.str() + std::string(fileName) +
         (left == LeftFile::OldKept ? " НЕ е записан (старият файл е запазен):"_cp.str() : " НЕ е записан:"_cp.str()) +
         "\r\n" + write.reason();
}

void ShowOutgoingFailure(std::string_view fileName, const os::OutgoingWrite& write, LeftFile left) {
  dialogs::showMessageBox(OutgoingFailureText(fileName, write, left), kTitle, kit::Buttons::Ok, kit::Icon::Stop);
}

std::string ChangedTextsText(std::string_view fileName, const std::vector<std::string>& notes) {
  std::string text = "Текстове, променени за файла "_cp.str() + std::string(fileName) + " - проверете ги:"_cp.str();
  for (std::size_t i = 0; i < notes.size() && i < kListedNotes; ++i) text += "\r\n  " + notes[i];
  // With 23 notes, 20 are listed and this line gives the other 3; with exactly 20 it is left out.
  if (notes.size() > kListedNotes) text += "\r\n  ... и още "_cp.str() + std::to_string(notes.size() - kListedNotes);
  return text;
}

void ShowChangedTexts(std::string_view fileName, const std::vector<std::string>& notes) {
  // No notes means no box, so a caller may pass its list unchecked.
  if (notes.empty()) return;
  dialogs::showMessageBox(ChangedTextsText(fileName, notes), kTitle, kit::Buttons::Ok, kit::Icon::Exclamation);
}

std::string MalformedLineText(std::string_view fileName, int lineNumber) {
  return "Ред "_cp.str() + std::to_string(lineNumber) + " на файла "_cp.str() + std::string(fileName) +
         " не отговаря на формата; файлът НЕ е записан."_cp.str();
}

}  // namespace print
