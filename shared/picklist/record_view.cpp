// ShowRecordView and ShowArrowKeysHint.
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/engine/data_record.h"
#include "shared/picklist/pick_list.h"
#include "shared/records/person_record.h"

namespace picklist {

using namespace cp1251::literals;

void ShowRecordView(int callingDialog, int recordNumber, const PersonView& personView, engine::RecordEngine& engine) {
  if (engine.ReadK(recordNumber).ok()) {
    if (engine::recordClass(engine.record()) == records::PersonRecord::kClass) {
      // The view's own failures (a missing month record, the printer) would
      // otherwise pass unseen: it has no caller to report them to.
      if (const engine::Status viewed = personView(recordNumber); viewed.failed()) engine.ReportDbError(viewed);
    } else if (kit::dialogLoad(kDisplayDialog) == 0) {
      const std::string blank(30, ' ');
      const std::string lines[5] = {blank, blank, "   Тези записи нямат изглед   "_cp, blank, blank};
      for (int i = 0; i < 5; ++i) kit::dialogPutString(kDisplayFirstLine + i, lines[i]);
      kit::dialogShow(300, kit::kDefaultPosition, 0, kit::ShowMode::Modal);
      kit::dialogSelect(kDisplayDialog);
      kit::dialogUnload();
    }
  }
  kit::dialogSelect(callingDialog);
}

void ShowArrowKeysHint() {
  const std::string line = "Използвайте стрелките за позициониране;  Enter=избор ;  Esc=отказ"_cp;
  dialogs::ShowMessageLines(1, static_cast<int>(line.size()), line);
}

}  // namespace picklist
