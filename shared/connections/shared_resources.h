// The dialogs of the shared library (the period chooser, ...) live in one
// resource file, resources/shared.res, that every program loads beside its
// own, right after kit::start and before any dialog is loaded (taking the
// resources resets the kit's model).
#pragma once

namespace connections {

// Adds the dialogs, menus and accelerator tables of shared.res that the
// program's own resources do not define. Failed: the file is missing or
// holds an error (written to stderr).
enum class [[nodiscard]] ResourceLoad{Loaded, Failed};
ResourceLoad LoadSharedResources();

}  // namespace connections
