// The conversion of the open period database from leva into euro: the
// persons' salary amounts and insurable-income bounds, two amounts of the
// parameters and the data version. The whole database is converted in a copy
// aside and the copy is renamed over it, so that a failure or a crash at any
// point leaves either the database in leva or the whole database in euro.
#pragma once

#include <string>

#include "main/virel32/main_program.h"
#include "shared/records/person_record.h"
#include "shared/records/settings_records.h"

namespace virel32 {

inline constexpr float kEuroMaxInsurable = 2111.64f;
inline constexpr float kEuroMinInsurable = 620.2f;
inline constexpr float kEuroHalfMinimumIncome = 275.33f;
inline constexpr float kEuroDisabilityRelief = 337.45f;
// The folder beside the database in which the copy is converted.
inline constexpr const char* kConversionFolder = "euro.tmp";

// The four amounts of one person, in this order: salary, second amount,
// maximumInsurableIncome (at most the euro bound), minimumInsurableIncome (at
// least the euro bound). The
// quotients are kept as they come out, not rounded to cents.
void ConvertPersonToEuro(records::PersonRecord& person, double levaPerEuro);
void ConvertParametersToEuro(records::ParametersRecord& parameters);

// Converts the closed database `databaseName` of `workFolder` through a
// copy in kConversionFolder that replaces it when the copy is whole. The copy
// is opened as the repair program opens a database, with `userSlot`.
// ok() converted; otherwise failed(), with the cause of the failure (an
// os::IoStatus or an engine code) and the database untouched.
engine::Status ConvertDatabaseFileToEuro(const std::string& workFolder, const std::string& databaseName, int userSlot);

// What the command says when it cannot hold "vr4.tmp" at `systemLockPath`
// (an os::IoStatus): why, and that nothing was converted.
std::string NotConvertedText(const std::string& systemLockPath, int ioStatus);

// What the command says on a database already in euro.
std::string CurrencyAlreadyEuroText();

// Command 53063: the question, the single-user guard, the system lock, the
// conversion, the re-open and the start of the repair program.
void ConvertDatabaseToEuro(MainProgram& p);

}  // namespace virel32
