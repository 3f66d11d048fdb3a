/*
 * Gives the settings editors their common frame, event loop and ending. An editor loads its
 * dialog, shows it, hands its callbacks to the loop, and ends the dialog when the loop returns.
 */
#include "main/virel32/settings/editor_frame.h"

#include "platform/kit/kit.h"
#include "shared/record_io/firm_line.h"

namespace virel32 {

void LoadEditorDialog(int dialog, std::string_view title, int headingField, std::string_view heading,
                      const engine::RecordEngine& e) {
  kit::dialogLoad(dialog);
  kit::dialogTitle(title);
  kit::dialogPutString(headingField, heading);
  kit::dialogPutString(kEditorFirmLine, record_io::FirmLine(e));
  kit::dialogPutString(kEditorMaker, "Zunta");
}

void RunFieldEditor(const FieldEditor& editor) {
  for (bool done = false; !done;) {
    const kit::Event event = kit::waitEvent();
    if (event.type == kit::CloseRequest) {
      done = editor.close();
    } else if (event.type == kit::FieldChanged && event.value1 != event.value2) {
      // value1 is the field just left and value2 the one entered; an event with both equal stays
      // within one field and is passed over.
      editor.take(event.value1);
    } else if (event.type == kit::PushButton) {
      if (event.value1 == kit::kEnterButton) {
        const int field = kit::dialogGetField();
        editor.take(field);
        if (const int next = editor.next(field); next != 0) kit::dialogSetField(next);
      } else if (event.value1 == editor.saveButton) {
        // Taken first, so that the save includes the text still being typed.
        editor.take(kit::dialogGetField());
        done = editor.save();
      } else if (event.value1 == kit::kEscButton || event.value1 == kEditorExit) {
        done = editor.close();
      }
    }
  }
}

void EndEditorDialog(int dialog, int callerDialog) {
  // dialogUnload names no dialog, so the editor's own has to be the selected one.
  kit::dialogSelect(dialog);
  kit::dialogUnload();
  kit::dialogSelect(callerDialog);
}

}  // namespace virel32
