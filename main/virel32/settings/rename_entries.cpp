/*
 * Renames key values of one class by overwriting the start of each key's name page in the database
 * file. The loop alternates between two states of one dialog: shrunk to its heading while the pick
 * list is up, then full size for typing the new name. Single-user access is required before the
 * dialog is loaded.
 */
#include "main/virel32/settings/rename_entries.h"

#include <array>

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"
#include "platform/os/share_file.h"
#include "shared/connections/single_user.h"
#include "shared/picklist/pick_list.h"
#include "shared/text/field.h"
#include "shared/text/outgoing_text.h"

using namespace cp1251::literals;

namespace virel32 {

namespace {

constexpr int kFullWidth = 328, kFullHeight = 145, kHeadingHeight = 40;
constexpr std::size_t kNameWidth = 20;

// The name page of key value k: page 0 of its key bitmap.
int namePageRecord(const engine::PeriodHeader& h, int k) {
  // Each key takes blockStride * PagesPerKey records, one key after the other from bitmapBase.
  // With base 10, stride 2 and 3 pages per key, key 4 starts at 10 + 2 * 3 * 3 = 28.
  return h.get(engine::hdr::bitmapBase) + h.get(engine::hdr::blockStride) * (k - 1) * h.get(engine::hdr::PagesPerKey);
}

// The name page lies outside the records the engine hands out, so it is
// read and written through an open of the file of its own. An os::IoStatus.
int writeName(const engine::RecordEngine& e, int k, const std::string& name) {
  os::RecordFile file;
  if (const int opened = file.open(e.databasePath(), engine::kBlockSize, os::OpenStatus::Old, os::Sharing::DenyNone);
      opened != os::kIoOk)
    return opened;
  engine::Block page{};
  const int record = namePageRecord(e.header(), k);
  // The whole block is read first because the name covers just its first bytes; the rest must go
  // back unchanged. If the read fails nothing is written, and the read's status is returned.
  int status = file.read(record, page.data(), page.size());
  if (status == os::kIoOk) {
    std::copy(name.begin(), name.end(), page.begin());
    status = file.write(record, page.data(), page.size());
  }
  file.close();
  return status;
}

}  // namespace

std::string RenameModeText(int mode) {
  // The padding to 24 matters to RenamePickTitle, which cuts 8 characters from offset 16. In the
  // single-byte code page the words before the noun take exactly 16 characters, so the cut yields
  // the noun and its blanks.
  switch (mode) {
    case 1: return text::padRight("Преименуване на група"_cp.str(), 24);
    case 2: return text::padRight("Преименуване на цех"_cp.str(), 24);
    default: return text::padRight("Преименуване на сметка"_cp.str(), 24);
  }
}

std::string RenamePickTitle(int mode) { return " Изберете  "_cp.str() + RenameModeText(mode).substr(16, 8) + " "; }

std::string RenameNumberText(int k, int classFirstKey) {
  // Keys are numbered across classes, the user sees them from 1 within the class: key 205 in a
  // class starting at 201 shows as "  5". A number above 999 does not fit and shows as "***".
  const int n = k - classFirstKey + 1;
  std::string text = std::to_string(n);
  return text.size() > 3 ? std::string(3, '*') : std::string(3 - text.size(), ' ') + text;
}

void RenameClassEntries(MainProgram& p, int mode) {
  if (connections::RequireSingleUser(p.engine) == connections::SingleUser::Refused) {
    kit::dialogSelect(kFaceDialog);
    return;
  }
  const std::string title = RenamePickTitle(mode);
  kit::dialogLoad(kRenameDialog);
  kit::dialogPutString(kRenameHeading, RenameModeText(mode));
  kit::dialogShow(kit::kDefaultPosition, kit::kDefaultPosition, 0, kit::ShowMode::SemiModeless);
  for (;;) {
    kit::dialogSize(kFullWidth, kHeadingHeight);
    std::string shownName;
    // The pick gives both the key and its present name; 0 means nothing was picked and ends the
    // renaming.
    const int k = picklist::LookGr(mode, 0, title, &shownName, p.engine);
    if (k == 0) break;
    kit::dialogSelect(kRenameDialog);
    kit::dialogSize(kFullWidth, kFullHeight);
    const std::string number = RenameNumberText(k, p.engine.header().get(engine::hdr::classFirstKey, mode));
    kit::dialogPutString(kRenameNumber, number);
    kit::dialogPutString(kRenameNumberAgain, number);
    kit::dialogPutString(kRenameCurrentName, text::padRight(shownName, kNameWidth));
    kit::dialogPutString(kRenameNewName, std::string(kNameWidth, ' '));
    kit::dialogSetField(kRenameNewName);
    int button = 0;
    // Events other than a push of button 1 (store) or 2 (leave) are passed over.
    while (button != 1 && button != 2) {
      const kit::Event event = kit::waitEvent();
      if (event.type == kit::PushButton) button = event.value1;
    }
    // Button 2 ends the whole loop, not just this entry. After a successful write the loop goes
    // back to the pick list instead.
    if (button == 2) break;
    // Names are shown through the DOS-to-Windows shift, which would make
    // letters of the code page's signs ("«", "№", dashes): they go in plain.
    if (writeName(p.engine, k,
                  text::padRight(text::WithPlainSigns(kit::dialogGetString(kRenameNewName)), kNameWidth)) != os::kIoOk)
      break;
  }
  kit::dialogSelect(kRenameDialog);
  kit::dialogUnload();
  kit::dialogSelect(kFaceDialog);
}

}  // namespace virel32
