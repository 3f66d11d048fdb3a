// The first database of a new firm in a data folder, and "vr4.tmp" naming it:
// the administrator's start of a firm (the command `newfirm`).
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "shared/dates/period.h"
#include "shared/engine/reporter.h"

namespace newfirm {

// The month of a text "MM.YYYY" (month 01..12 written with two digits, a
// year 2000..2060 with four); empty for anything else.
std::optional<dates::Period> ParseMonth(const std::string& text);

// Makes, in the existing `folder`, the first database of the firm named
// `firmName` (UTF-8) for `month`, and "vr4.tmp" naming it. Refuses, making
// nothing, when the database is already there, when "vr4.tmp" names a
// database of the folder (the folder belongs to a firm already) or cannot be
// read, and when the name does not fit the database. Says what it did on
// `out` and why not on `err`, in Bulgarian; the engine's messages go to
// `reporter`. 0 done; 1 refused or failed.
int CreateFirstDatabase(const std::string& folder, const dates::Period& month, const std::string& firmName,
                        std::ostream& out, std::ostream& err, engine::Reporter& reporter);

}  // namespace newfirm
