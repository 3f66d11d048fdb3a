// The file dialog that asks for the archive, where to write it or which one
// to restore from: it opens in the folder it is given on the archive's name
// with the archives listed first, and puts the working folder back and the
// centre in front when it closes.
#pragma once

#include <optional>
#include <string>

#include "platform/kit/kit.h"

namespace ul32 {

// `dialog` brings what differs between the two uses (title, save or open,
// the checks); it opens in `folder`. The file chosen (file-system name),
// shown in the window; nullopt, the cancel shown, when the user chose nothing.
std::optional<std::string> ChooseArchiveFile(kit::FileDialogRequest dialog, const std::string& archive,
                                             const std::string& folder, const std::string& workingFolder);

// Where the archive's copy is proposed: the user's own home folder. The
// archiver has already left the archive in the working folder; the copy is
// there to lie apart from the data, where a lost or damaged data folder does
// not take it along, and the home folder is the one place every clerk may
// write that is not the data folder (a removable disk or a server's folder
// is a step away in the dialog). The working folder only when there is no
// home folder.
std::string ArchivePlace(const std::string& workingFolder);

}  // namespace ul32
