/*
 * Passes the kit's text conversions straight on to the cp1251 routines, so callers in the kit need
 * no platform header.
 */
#include "platform/kit/codepage.h"

#include "platform/os/cp1251.h"

namespace kit {

std::string toUtf8(std::string_view cp1251Text) { return cp1251::toUtf8(cp1251Text); }

bool fromUtf8(std::string_view utf8, std::string& out, std::size_t* badOffset) {
  return cp1251::fromUtf8Strict(utf8, out, badOffset);
}

std::string lowerCase(std::string_view cp1251Text) { return cp1251::lowerCase(cp1251Text); }

}  // namespace kit
