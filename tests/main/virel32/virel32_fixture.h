// The main program run in-process against the scripted kit: a data folder
// with the sample company's database of May 2026 and "vr4.tmp" naming it, a
// program folder of stand-in programs, and the program state on an engine of
// its own whose work folder is the data folder.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "main/virel32/main_program.h"
#include "platform/kit/script_view.h"
#include "shared/engine/period_header.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"

namespace virel32_test {

inline constexpr const char* kDatabase = "vr4-05.26";
inline constexpr const char* kDatabaseField = "vr4-05.26 ";

using testing_support::ScopedEnv;

// Record 1 of a database file, and changes of its words on disk.
engine::PeriodHeader ReadHeader(const std::string& path);
void WriteHeader(const std::string& path, const engine::PeriodHeader& header);
engine::Block ReadRecord(const std::string& path, int record);
void WriteRecord(const std::string& path, int record, const engine::Block& block);

using testing_support::readFile;

class Virel32Test : public ::testing::Test {
 protected:
  Virel32Test();
  ~Virel32Test() override;

  std::string data(const std::string& name) const { return dataDir.file(name); }
  std::string databasePath() const { return data(kDatabase); }
  engine::PeriodHeader header() const { return ReadHeader(databasePath()); }
  // Changes the database's header on disk before the run.
  void changeHeader(const std::function<void(engine::PeriodHeader&)>& change);

  // A program of the program folder: a shell script that appends its
  // arguments to <name>.args in the program folder, then runs `body`.
  void addStandIn(const std::string& name, const std::string& body = "");
  std::string standInArguments(const std::string& name) const;
  // The installation's settings file.
  void writeSettings(const std::string& text);

  // Queues the welcome window's Esc.
  void passSplash() { view.key("Esc"); }
  // A check run when the script reaches it; it may also act (kill a process).
  void at(std::string what, std::function<std::string()> check);
  // Queues a check that the main window is in front again, then the menu's
  // exit.
  void exitProgram();

  int run();                                      // RunMainProgram on the fixture's state
  std::vector<std::string> messageTexts() const;  // every message box, UTF-8

  testing_support::TempDir dataDir;
  testing_support::TempDir programDir;
  kit::ScriptView view;
  engine::RecordEngine engine;
  connections::UserConnection connection;
  records::SettingsImages settings{};
  virel32::MainProgram program{engine, connection, settings};

 private:
  ScopedEnv programFolder_;
  ScopedEnv resources_;
};

}  // namespace virel32_test
