// The builder's message boxes and their texts (titled "Zunta Message   ").
#pragma once

#include <string>

#include "tools/brav/carry_rules.h"

namespace brav {

// " От данните за 03, 2026 г. ще изградя файл за 04, 2026 г." and the
// confirmation question.
std::string MonthQuestionText(Period from, Period to);
// " Съществува файл за 04, 2026 г." and the overwrite question.
std::string TargetExistsText(Period target);

enum class MonthAnswer { Build, Later, Cancel };
MonthAnswer AskMonth(Period from, Period to);
bool AskOverwrite(Period target);
void ShowWrongMonth();
void ShowBuildError();

}  // namespace brav
