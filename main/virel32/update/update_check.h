// The offer of a newer release. At start-up the main program fetches the
// update server's version file "vr32.txt" into the program folder in the
// background; at the first re-open after the fetch has ended it compares
// that file with "vr32.xtx", the version file of the installed release, and
// offers the update when the fetched release number is higher.
//
// A version file's first line is read as 32 characters (blank-filled):
// columns 1-8 the release number (zero-filled digits, compared as text),
// columns 23-32 the release's date.
//
// The version file is fetched with curl from the address the installation's
// settings name, over HTTPS only; without an address (or with any other
// scheme) nothing is fetched and nothing is offered.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "main/virel32/main_program.h"
#include "main/virel32/menu_commands.h"

namespace virel32 {

inline constexpr std::string_view kFetchedVersionFile = "vr32.txt";
inline constexpr std::string_view kInstalledVersionFile = "vr32.xtx";
inline constexpr std::string_view kUpdateAddressSetting = "update_address";

// The installed line when "vr32.xtx" is missing or unreadable.
std::string NoInstalledVersionLine();

// The first line of a version file as 32 characters; false when the file
// cannot be opened or read.
bool ReadVersionLine(const std::string& path, std::string& line);

// Whether a line read by ReadVersionLine is a version line: 8 digits, then
// no control character. A fetched file that is not (an error page of the
// server, say) offers no update.
bool IsVersionLine(std::string_view line);

// The question of the offer (121 characters).
std::string UpdateOfferText(const std::string& installedLine, const std::string& fetchedLine);

// The argument vector after the fetch tool's name; empty when the address
// is not an https address.
std::vector<std::string> VersionFetchArguments(const std::string& address, const std::string& outputPath);

// Deletes "vr32.txt" and starts its fetch without waiting when an update
// address is set.
void StartVersionFetch(MainProgram& p);

// Runs at every re-open until the check has been made once: once the fetch
// has ended, offers the update when the fetched release is newer, and posts
// the update command when the user accepts.
void UpdateCheck(MainProgram& p);

}  // namespace virel32
