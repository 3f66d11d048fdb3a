// The file dialog that asks for the archive, where to write it or which one
// to restore from: it opens in the working folder on the archive's name with
// the archives listed first, and puts the working folder back and the centre
// in front when it closes.
#pragma once

#include <optional>
#include <string>

#include "platform/kit/kit.h"

namespace ul32 {

// `dialog` brings what differs between the two uses (title, save or open,
// the checks). The file chosen (file-system name), shown in the window;
// nullopt, the cancel shown, when the user chose nothing.
std::optional<std::string> ChooseArchiveFile(kit::FileDialogRequest dialog, const std::string& archive,
                                             const std::string& workingFolder);

}  // namespace ul32
