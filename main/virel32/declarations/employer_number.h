// The employer a declaration file is made for: the authorities know him by
// the BULSTAT of the company data, and the files name him by it and by the
// firm's name. A file without them would be refused, or worse, filed under
// nobody; a new database's company record holds none (zeros), and a record
// saved empty holds blanks. A number that is no BULSTAT would be filed under
// another employer, or refused by the agency days later.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace virel32 {

// Whether both texts hold more than blanks, zero bytes and control
// characters, as the files would carry them.
bool NamesTheEmployer(std::string_view bulstat, std::string_view firmName);

enum class EmployerNumber {
  Blank,   // nothing but blanks (a zero byte ends the text)
  Exempt,  // "9999999999", which the company data accepts for no number
  Valid,   // 9 digits with their check digit, or a sole trader's 10-digit EGN
  Wrong,   // anything else
};

// The stored BULSTAT (20 characters) by the check digits of the identifier
// rules, digit for digit: the check reads a blank as 0, here a blank among or
// before the digits makes the number wrong ("12345" is no BULSTAT), and so
// does anything after the 10 characters the files carry.
EmployerNumber JudgeEmployerNumber(std::string_view bulstat);

// The refusal to write `fileName`, naming the company data editor where the
// two texts are entered.
std::string NoEmployerText(std::string_view fileName);

// The refusal to write `fileName` for a BULSTAT that is not Valid, naming
// the company data editor where it is corrected.
std::string WrongEmployerNumberText(std::string_view fileName, std::string_view bulstat);

// Why `fileName` may not be written for the company's BULSTAT and firm name
// (NoEmployerText or WrongEmployerNumberText); nothing when it may.
std::optional<std::string> EmployerRefusal(std::string_view fileName, std::string_view bulstat,
                                           std::string_view firmName);

// The text shown for a stored BULSTAT in a message: as the files would carry
// it, without its trailing blanks.
std::string ShownEmployerNumber(std::string_view bulstat);

}  // namespace virel32
