// The updater run as the very last thing of the main program, after the
// update command: "Pevu.exe" of the program folder with the argument "6".
// A fresh copy "_Pevu.exe" delivered into the folder replaces it first.
//
// Only a program whose SHA-256 matches the installation's setting
// "updater_sha256" ever takes the updater's place or runs: a copy that does
// not match stays where it is, and an updater that does not match is not
// started (the user is told). The program is read once; the bytes checked
// are the bytes started (os::SealedProgram).
#pragma once

#include <string>
#include <string_view>

#include "main/virel32/main_program.h"
#include "main/virel32/update/sha256.h"

namespace virel32 {

inline constexpr std::string_view kUpdaterProgram = "Pevu.exe";
inline constexpr std::string_view kDeliveredUpdater = "_Pevu.exe";
inline constexpr std::string_view kUpdaterChecksumSetting = "updater_sha256";

// The SHA-256 of a file; empty when it cannot be read.
std::string FileSha256(const std::string& path);

// True when the bytes' SHA-256 is the one the settings name.
bool MatchesTrustedChecksum(const MainProgram& p, std::string_view bytes);

// The update steps of the exit sequence.
void RunUpdaterAtExit(MainProgram& p);

}  // namespace virel32
