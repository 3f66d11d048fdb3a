// The monthly NOI declaration-1 file "empl20xx.txt": one line per person
// whom the insurance program marked ready, for every current person (mode
// 1) or for persons chosen one by one (mode 2, and mode 3 whose lines are
// corrections); then the summary, the protocol and information pages and the
// offer to copy the file under the authority's name.
#pragma once

#include <string>
#include <vector>

#include "main/virel32/main_program.h"

namespace virel32 {

inline constexpr const char* kNoiDeclarationFile = "empl20xx.txt";

enum NoiDeclarationMode : int { kNoiAllPersons = 1, kNoiChosenPersons = 2, kNoiCorrections = 3 };

// `WriteNoiDeclarationFile`: `recordCount` receives the lines written.
void WriteNoiDeclarationFile(MainProgram& p, int callingDialog, int mode, int& recordCount);

// The printed pages after the file: the protocol page, then the
// information page, as lines (1251).
struct NoiPageData {
  int mode = kNoiAllPersons;
  int recordCount = 0;
  std::string firmName, bulstat, town, address, phone, mail, representative, authorisedPerson;
  std::string monthName;  // 10
  std::string yearText;   // 4
  int todayDay = 0, todayMonth = 0, todayYear = 0;
};
std::vector<std::string> NoiProtocolPage(const NoiPageData& d);
std::vector<std::string> NoiInformationPage(const NoiPageData& d);

// The summary's text: five lines of 50 characters.
std::string NoiSummaryText(int soCount, int zoCount, int recordCount);

}  // namespace virel32
