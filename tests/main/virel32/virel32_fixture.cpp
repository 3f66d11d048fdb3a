#include "virel32_fixture.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "main/virel32/menu_commands.h"
#include "main/virel32/run_virel32.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"
#include "platform/os/process.h"
#include "platform/os/share_file.h"
#include "shared/connections/system_lock_file.h"
#include "shared/dialogs/kit_reporter.h"
#include "shared/fixtures/sample_company.h"

namespace virel32_test {

// EXPECT is used because ASSERT cannot return from a function with a result; after a failed open
// the test goes on with this block, zeroed at the start.
engine::Block ReadRecord(const std::string& path, int record) {
  engine::Block block{};
  os::RecordFile file;
  EXPECT_EQ(file.open(path, engine::kBlockSize, os::OpenStatus::Old, os::Sharing::DenyNone), os::kIoOk) << path;
  EXPECT_EQ(file.read(record, block.data(), block.size()), os::kIoOk);
  file.close();
  return block;
}

// ASSERT leaves only this function, so a caller carries on after a failure.
void WriteRecord(const std::string& path, int record, const engine::Block& block) {
  os::RecordFile file;
  ASSERT_EQ(file.open(path, engine::kBlockSize, os::OpenStatus::Old, os::Sharing::DenyNone), os::kIoOk) << path;
  ASSERT_EQ(file.write(record, block.data(), block.size()), os::kIoOk);
  file.close();
}

engine::PeriodHeader ReadHeader(const std::string& path) {
  engine::PeriodHeader h;
  h.bytes = ReadRecord(path, 1);
  return h;
}

void WriteHeader(const std::string& path, const engine::PeriodHeader& header) { WriteRecord(path, 1, header.bytes); }

// The folders are declared before the two environment members, so their paths exist when the
// variables are set.
Virel32Test::Virel32Test()
    : programFolder_("ZUNTA_PROGRAM_DIR", programDir.path()), resources_("ZUNTA_RESOURCE_DIR", VIREL32_RESOURCE_DIR) {
  EXPECT_EQ(fixtures::BuildDatabase(dataDir.path(), fixtures::SampleCompany(5, 2026)), 0);
  EXPECT_EQ(connections::WriteSystemLockFile(data("vr4.tmp"), kDatabaseField), os::kIoOk);
  engine.setWorkFolder(dataDir.path());
  engine.setLockRetry(200, std::chrono::microseconds(100));
  program.programPath = programDir.file("virel32");
  program.programFolder = programDir.path();
  kit::installView(&view);
}

Virel32Test::~Virel32Test() {
  // The kit holds a pointer to a member, so it must let go before the view is destroyed.
  kit::installView(nullptr);
  program.calculator.end();
}

void Virel32Test::changeHeader(const std::function<void(engine::PeriodHeader&)>& change) {
  engine::PeriodHeader h = header();
  change(h);
  WriteHeader(databasePath(), h);
}

// Arguments are appended, one line for each run. With an empty body the script ends with the
// status of its echo, normally 0.
void Virel32Test::addStandIn(const std::string& name, const std::string& body) {
  const std::string path = programDir.file(name);
  std::ofstream(path) << "#!/bin/sh\necho \"$@\" >> '" << programDir.file(name + ".args") << "'\n" << body << "\n";
  ::chmod(path.c_str(), 0755);
}

std::string Virel32Test::standInArguments(const std::string& name) const {
  return readFile(programDir.file(name + ".args"));
}

// Replaces the whole file, so a second call drops the settings of the first.
void Virel32Test::writeSettings(const std::string& text) { std::ofstream(programDir.file("zunta.conf")) << text; }

// An empty string from the check means it passed; other text says what is wrong.
void Virel32Test::at(std::string what, std::function<std::string()> check) {
  view.expect(std::move(what), [check = std::move(check)](const kit::Model&) { return check(); });
}

void Virel32Test::exitProgram() {
  view.expect("back in the main window", [](const kit::Model& m) {
    return m.activeDialog() == virel32::kFaceDialog ? std::string() : "in front: " + std::to_string(m.activeDialog());
  });
  view.menu(virel32::kExitCommand);
}

int Virel32Test::run() { return virel32::RunMainProgram(program); }

std::vector<std::string> Virel32Test::messageTexts() const {
  std::vector<std::string> out;
  for (const auto& box : view.messageBoxes()) out.push_back(cp1251::toUtf8(box.request.text));
  return out;
}

}  // namespace virel32_test
