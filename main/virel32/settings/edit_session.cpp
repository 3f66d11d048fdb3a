/*
 * Guards a settings image while an editor works on it. The constructor admits the editor and
 * copies the image, changed() compares against that copy, and the destructor undoes the edits
 * unless save() has succeeded. The image belongs to the caller and must outlive the session.
 */
#include "main/virel32/settings/edit_session.h"

#include <algorithm>

#include "main/virel32/settings/settings_record_io.h"
#include "platform/kit/kit.h"
#include "shared/connections/single_user.h"
#include "shared/record_io/settings_io.h"

namespace virel32 {

SettingsEditSession::SettingsEditSession(engine::RecordEngine& e, int callerDialog,
                                         int records::SettingsRecordNumbers::*which, std::span<std::uint8_t> image,
                                         std::size_t length, Opening opening)
    : engine_(e), which_(which), image_(image), length_(length), opening_(opening) {
  // A record that cannot be read is not edited: a save would put the copy in
  // memory over whatever the disk holds.
  opened_ = connections::RequireSingleUser(e) == connections::SingleUser::Alone &&
            (opening == Opening::AsInMemory ||
             ReadSettingsRecord(e, recordOnDisk(), image.first(length)) == RecordTransfer::Done);
  if (!opened_) {
    kit::dialogSelect(callerDialog);
    return;
  }
  // The whole image is copied, not just its first length_ bytes, so the comparison and the restore
  // cover the rest too.
  atOpen_.assign(image.begin(), image.end());
}

SettingsEditSession::~SettingsEditSession() {
  if (!opened_ || saved_) return;
  if (opening_ == Opening::AsInMemory &&
      ReadSettingsRecord(engine_, recordOnDisk(), image_.first(length_)) == RecordTransfer::Done)
    return;
  std::copy(atOpen_.begin(), atOpen_.end(), image_.begin());
}

// Looked up in the header at each call, not remembered from the open.
int SettingsEditSession::recordOnDisk() const { return record_io::SettingsRecordNumbersOf(engine_.header()).*which_; }

bool SettingsEditSession::changed() const { return changed(image_); }

bool SettingsEditSession::changed(std::span<const std::uint8_t> edited) const {
  // Images of different sizes count as changed.
  return !std::equal(edited.begin(), edited.end(), atOpen_.begin(), atOpen_.end());
}

void SettingsEditSession::takeAsOpened() { atOpen_.assign(image_.begin(), image_.end()); }

bool SettingsEditSession::save(const std::function<bool()>& write) {
  const bool written = write();
  // Once true it stays true: a later failed save does not bring the restore back.
  saved_ = saved_ || written;
  return written;
}

}  // namespace virel32
