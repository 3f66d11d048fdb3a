// The builder's message boxes and their texts (titled "Zunta Message   ").
#pragma once

#include <string>

#include "shared/dates/period.h"

namespace brav {

// " От данните за 03, 2026 г. ще изградя файл за 04, 2026 г." and the
// confirmation question.
std::string MonthQuestionText(const dates::Period& from, const dates::Period& to);
// " Съществува файл за 04, 2026 г." and the overwrite question.
std::string TargetExistsText(const dates::Period& target);

enum class [[nodiscard]] MonthAnswer{Build, Later, Cancel};
MonthAnswer AskMonth(const dates::Period& from, const dates::Period& to);
bool AskOverwrite(const dates::Period& target);
void ShowWrongMonth();
void ShowBuildError();
// After the system lock file names the new month, a step that failed (the
// error shown before) does not undo the build: the new month is in place.
std::string NewMonthInPlaceText(const dates::Period& built);
void ShowNewMonthInPlace(const dates::Period& built);

}  // namespace brav
