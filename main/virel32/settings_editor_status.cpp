/*
 * Joins header, database name and period into one fixed-width line.
 */
#include "main/virel32/settings_editor_status.h"

#include "main/virel32/status_texts.h"

namespace virel32 {

std::string SettingsEditorStatusText(const engine::RecordEngine& e) {
  // The database name needs at least four characters, or `substr` throws.
  std::string text = FirmStatusText(e.header()).substr(0, 20) + " * " + e.databaseName().substr(4, 2) + "." +
                     e.period().yearText();
  text.resize(100, ' ');
  return text;
}

}  // namespace virel32
