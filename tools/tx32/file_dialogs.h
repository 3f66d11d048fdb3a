// The copy centre's open and save dialogs. Names are file-system names; the
// dialogs start in the working folder.
#pragma once

#include <string>

#include "platform/kit/view.h"

namespace tx32 {

// The requests as the dialogs are asked: title, filters and the filter
// chosen by the name's last four characters.
kit::FileDialogRequest OpenRequest(const std::string& name, const std::string& workingFolder);
kit::FileDialogRequest SaveRequest(const std::string& name, const std::string& workingFolder);

// Ask for the file; `name` is the proposal and becomes the chosen name.
// `cancelled` on Cancel, with `name` cleared.
void FILEOPEN(std::string& name, bool& cancelled, const std::string& workingFolder);
void FILESAVE(std::string& name, bool& cancelled, const std::string& workingFolder);

}  // namespace tx32
