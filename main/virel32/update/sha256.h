// The SHA-256 digest (FIPS 180-4) that checks a delivered updater against
// the installation's trusted value. Computed here rather than through a
// crypto library: the main program would otherwise map and relocate that
// library at every start for the one digest of its update step.
#pragma once

#include <string>
#include <string_view>

namespace virel32 {

// The SHA-256 of bytes in lower-case hexadecimal (64 digits).
std::string Sha256(std::string_view bytes);

}  // namespace virel32
