// The employer a declaration file is made for: the authorities know him by
// the BULSTAT of the company data, and the files name him by it and by the
// firm's name. A file without them would be refused, or worse, filed under
// nobody; a new database's company record holds none (zeros), and a record
// saved empty holds blanks.
#pragma once

#include <string>
#include <string_view>

namespace virel32 {

// Whether both texts hold more than blanks, zero bytes and control
// characters, as the files would carry them.
bool NamesTheEmployer(std::string_view bulstat, std::string_view firmName);

// The refusal to write `fileName`, naming the company data editor where the
// two texts are entered.
std::string NoEmployerText(std::string_view fileName);

}  // namespace virel32
