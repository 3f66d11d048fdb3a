/*
 * Trims and pads blank-filled fields; trimRight returns a view that is valid only while the
 * caller's bytes live, padRight a new string.
 */
#include "shared/text/field.h"

namespace text {

std::string_view trimRight(std::string_view field) {
  const std::size_t end = field.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : field.substr(0, end + 1);
}

std::string padRight(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace text
