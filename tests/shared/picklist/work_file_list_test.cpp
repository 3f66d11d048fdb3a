// The editions' list gathered in work files: two users (real processes, slots
// 4 and 5) list different persons of one database at the same time. Each
// keeps its rows in files of its own slot while its list is shown, and no
// work file is left once the lists are closed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/kit/kit.h"
#include "platform/kit/script_view.h"
#include "platform/os/cp1251.h"
#include "shared/connections/shared_resources.h"
#include "shared/fixtures/sample_company.h"
#include "shared/picklist/pick_list.h"
#include "shared/picklist/row_store.h"
#include "shared/record_sort/sort_record_file.h"
#include "support/forked_user.h"
#include "support/temp_dir.h"

namespace picklist_test {
namespace {

using namespace cp1251::literals;

constexpr int kPersonKind = 131;
constexpr int kDepartedKind = 136;
constexpr std::size_t kRow = picklist::kRowWidth;

std::uintmax_t sizeOf(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}

bool waitFor(const std::string& path) {
  for (int i = 0; i < 1000; ++i) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

std::string readRecord(const std::string& path, int n) {
  std::ifstream in(path, std::ios::binary);
  std::string record(kRow, '\0');
  in.seekg(static_cast<std::streamoff>((n - 1) * kRow));
  in.read(record.data(), static_cast<std::streamsize>(kRow));
  return in ? record : std::string();
}

// One user: lists the persons of `kind` and chooses row `row`; while the list
// is shown, it waits until the other user's list is shown too and then looks
// at its own work files. Exit code 0 when everything held.
int ListAsUser(const std::string& folder, int slot, int otherSlot, int kind, int rows, int row, int expected) {
  kit::ScriptView view;
  kit::installView(&view);
  ::setenv("ZUNTA_RESOURCE_DIR", ZUNTA_SHARED_RESOURCES, 1);
  kit::start(kit::Resources{});
  if (connections::LoadSharedResources() == connections::ResourceLoad::Failed) return 10;
  engine::RecordEngine engine;
  engine.setWorkFolder(folder);
  if (!engine.Defin({.databaseName = "vr4-03.26 ", .userSlot = slot}).ok()) return 11;

  const std::string gathered = folder + "/" + picklist::GatheredRowsFile(slot);
  const std::string sorted = folder + "/" + picklist::SortedRowsFile(slot);
  std::string fault;
  view.expect("both lists shown",
              [&](const kit::Model& m) -> std::string {
                std::ofstream(folder + "/shown" + std::to_string(slot)) << "";
                if (!waitFor(folder + "/shown" + std::to_string(otherSlot))) return "the other list never came";
                // The other user has gathered meanwhile: this user's files are still its own.
                if (sizeOf(gathered) != static_cast<std::uintmax_t>(rows) * kRow)
                  return "gathered " + std::to_string(sizeOf(gathered)) + " bytes";
                const kit::Control* list = m.dialog(picklist::kRecordDialog)->control(picklist::kRecordList);
                if (static_cast<int>(list->items.size()) != rows) return "rows " + std::to_string(list->items.size());
                if (rows > 1 && readRecord(sorted, 1) != list->items.front()) return "the sorted file is not this list";
                if (rows == 1 && readRecord(gathered, 1) != list->items.front())
                  return "the gathered file is not this list";
                return {};
              })
      .select(picklist::kRecordList, row)
      .button(1);
  picklist::PickListMemory memory;
  int result = -1;
  try {
    // No F1 here: the person view is never asked for.
    const picklist::PersonView noView = [](int) { return engine::Status::Done(); };
    result = picklist::PickRecordByKeys(kind, kind, kind, 1, 56, 0, "Изберете лице"_cp, noView, engine, memory,
                                        picklist::ListForm::WorkFiles);
  } catch (const std::exception& e) {
    fault = e.what();
  }
  engine.EndP().ignore();
  kit::model().reset();
  kit::installView(nullptr);
  if (!fault.empty()) {
    std::fprintf(stderr, "user %d: %s\n", slot, fault.c_str());
    return 12;
  }
  if (result != expected) return 13;
  if (std::filesystem::exists(gathered) || std::filesystem::exists(sorted)) return 14;
  return 0;
}

TEST(WorkFileList, TwoUsersAtOnceEachInTheFilesOfTheirSlot) {
  testing_support::TempDir dir;
  ASSERT_EQ(fixtures::BuildDatabase(dir.path(), fixtures::SampleCompany(3, 2026)), 0);

  // Slot 4: the eleven current persons, sorted by their first characters
  // (Виктория, Георги, ...): the second is Георги, person 3. Slot 5: the one
  // departed person, Елена, person 4.
  const struct {
    int slot, other, kind, rows, row, expected;
  } users[] = {{4, 5, kPersonKind, 11, 2, 3}, {5, 4, kDepartedKind, 1, 1, 4}};
  std::vector<pid_t> children;
  for (const auto& u : users) {
    const pid_t pid = testing_support::startChild(
        [&] { return ListAsUser(dir.path(), u.slot, u.other, u.kind, u.rows, u.row, u.expected); });
    ASSERT_GT(pid, 0);
    children.push_back(pid);
  }
  for (pid_t pid : children) EXPECT_EQ(testing_support::waitChild(pid), 0) << "user process " << pid;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(name.ends_with(".tmp") || name.starts_with("s5.") || name.starts_with("s6.")) << name << " left";
  }
}

}  // namespace
}  // namespace picklist_test
