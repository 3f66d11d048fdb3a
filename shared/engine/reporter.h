// How the engine's reports reach the user. The engine composes its message
// texts and decides when to ask; the program gives it a Reporter that shows
// them (the GUI kit in the programs, a recorder in tests and benchmarks)
// through the open's options; each engine keeps its own.
// Texts are code page 1251 bytes; lines are separated by a carriage return.
#pragma once

#include <string_view>

namespace engine {

enum class ReportKind {
  Lines,   // fixed-width message lines (the error reports), shown without an icon
  Notice,  // a notice with the information icon
};

class Reporter {
 public:
  virtual ~Reporter() = default;
  // A box with OK only.
  virtual void show(std::string_view text, std::string_view title, ReportKind kind) = 0;
  // The retry question after a disk or lock failure, "Yes" the default:
  // true for "Yes".
  virtual bool askRetry(std::string_view text, std::string_view title) = 0;
};

// `reporter`, or when it is nullptr one that shows nothing and answers every
// retry question "No".
Reporter& reporterOrSilent(Reporter* reporter);

// The engine's fixed-width message lines (joinMessageLines) in a box titled
// "Zunta Message".
void reportLines(Reporter& reporter, int lineCount, int lineLength, std::string_view text);

}  // namespace engine
