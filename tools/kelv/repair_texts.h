// The texts the repair shows in its window and when it fails (1251 bytes).
#pragma once

#include <string>
#include <vector>

namespace kelv {

enum class Phase { Preparation, Salvage, Rebuild, Reload, Final, Done };

// The name of a phase in field 1006; a single blank once the repair is done.
std::string PhaseText(Phase phase);
// The warning of field 1005 while the repair runs (144 characters).
std::string WarningText();
// Field 1005 after success.
std::string SuccessText();
// The one summary of the salvage when it left records out: how many it found,
// kept and dropped, then a line for each dropped record (the first 20).
std::string SalvageSummaryText(int examined, int kept, const std::vector<std::string>& dropped);
// The notice of a failed repair whose database could not be read (its
// header, settings or records): damaged past what the check mends, with the
// advice to load the archive. 5 lines of 30 characters.
std::string FailureText();
// The notice of a failed repair that met no damage it could not read past:
// the database is as it was, and the check can run again once the cause told
// before is mended. 5 lines of 30 characters.
std::string UnchangedText();
// The notice of a repair whose database is in place but whose rename the
// disk did not confirm, 5 lines of 30 characters.
std::string UnconfirmedText();

}  // namespace kelv
