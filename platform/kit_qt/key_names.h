// The kit's key names (see normalKeyName in platform/kit/resources.h) of the
// keys Qt reports. Keys are named as the keyboard's keys, not as the
// characters they type: Shift with the 5 of the top row is "Shift+5" on a US
// layout, so accelerator tables written for virtual keys match.
#pragma once

#include <string>

#include <QKeyEvent>

namespace kit {

// Empty for a key the kit has no name for (a modifier alone, a letter of
// another alphabet): such keys go to the widget only.
std::string keyName(int key, Qt::KeyboardModifiers modifiers);
inline std::string keyName(const QKeyEvent& event) { return keyName(event.key(), event.modifiers()); }

}  // namespace kit
