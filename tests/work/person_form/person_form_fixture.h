// A person form (mesk or tilo) run in-process on the sample company (March
// 2026, 22 working days, 31 calendar days) as user 3, through the scripted
// kit with the resources of the source tree. Another user is a forked
// process with an engine of its own. Each program's fixture adds its form
// and its run.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/kit/kit.h"
#include "platform/kit/script_view.h"
#include "platform/os/cp1251.h"
#include "shared/engine/record_engine.h"
#include "shared/fixtures/sample_company.h"
#include "shared/payroll/month_results.h"
#include "shared/person_form/form_window.h"
#include "shared/picklist/pick_list.h"
#include "shared/record_io/person_io.h"
#include "shared/record_io/settings_io.h"
#include "support/kit_program_test.h"
#include "support/kit_script.h"
#include "support/other_user.h"
#include "support/temp_dir.h"

namespace person_form_test {

using namespace cp1251::literals;

inline constexpr const char* kDatabase = "vr4-03.26 ";
inline constexpr int kOurSlot = 3;
inline constexpr int kOtherSlot = 5;

// Runs `work` in a forked process connected as user `slot`; its exit code.
inline int AsOtherUser(const std::string& folder, int slot, const std::function<bool(engine::RecordEngine&)>& work) {
  return testing_support::runAsOtherUser(folder, kDatabase, slot, work);
}

// The clerk starts the person form `program` from the main program's menu
// (`command`) and chooses row `listRow` of its person list.
inline testing_support::KitScript ChosenFromTheMainProgram(int command, std::string_view program, int listRow) {
  return testing_support::KitScript()
      .program("virel32")
      .key("Esc")
      .menu(command)
      .key("End")
      .program(program)
      .select(picklist::kRecordList, listRow)
      .button(1);
}

class PersonFormTest : public testing_support::KitProgramTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(fixtures::BuildDatabase(dir.path(), fixture), 0);
    KitProgramTest::SetUp();
  }

  // The list at start-up or after F9: row `row` chosen (persons 1, 2, 3, 5 ... 12).
  kit::ScriptView& choose(int row) { return view.select(picklist::kRecordList, row).button(1); }
  // A field of the form, or of one of its tab pages in their order.
  static const kit::Control* control(const kit::Model& m, int id) {
    const kit::Dialog* form = m.dialog(person_form::kFormDialog);
    if (form == nullptr) return nullptr;
    if (const kit::Control* c = form->control(id)) return c;
    for (const kit::Control& tab : form->controls) {
      if (tab.kind != kit::ControlKind::Tab) continue;
      for (int page : tab.pages)
        if (const kit::Dialog* d = m.dialog(page))
          if (const kit::Control* c = d->control(id)) return c;
    }
    return nullptr;
  }
  static std::function<std::string(const kit::Model&)> field(int id, std::string text) {
    return [id, text](const kit::Model& m) -> std::string {
      const kit::Control* c = control(m, id);
      if (!c) return "no field " + std::to_string(id);
      return c->text == text ? std::string()
                             : "field " + std::to_string(id) + " reads \"" + cp1251::toUtf8(c->text) + "\"";
    };
  }
  static std::function<std::string(const kit::Model&)> state(int id, int expected) {
    return [id, expected](const kit::Model& m) -> std::string {
      const kit::Control* c = control(m, id);
      if (!c) return "no field " + std::to_string(id);
      return c->state == expected ? std::string()
                                  : "field " + std::to_string(id) + " state " + std::to_string(c->state);
    };
  }
  static std::function<std::string(const kit::Model&)> header(int linom) {
    return [linom](const kit::Model& m) -> std::string {
      const std::string& t = control(m, person_form::kHeaderLine)->text;
      const std::string want = "No" + std::string(linom < 10 ? 4 : 3, ' ') + std::to_string(linom) + " ";
      return t.substr(0, want.size()) == want ? std::string() : "header " + cp1251::toUtf8(t);
    };
  }
  // The unsaved mark on a person just shown follows the values of `id`
  // (showing `read` as read): 111 taken marks it, `read` typed back clears
  // it; 111 typed again, F2's question answered "Cancel" and Esc putting the
  // value back leave it clear.
  kit::ScriptView& typeAndPutBack(int id, const std::string& read) {
    return view.focus(id)
        .type(id, "111")
        .key("Enter")
        .expect("unsaved", field(person_form::kUnsavedLine, "Данните не са записани!"_cp))
        .focus(id)
        .type(id, read)
        .key("Enter")
        .expect("the value read is back", field(person_form::kUnsavedLine, ""))
        .focus(id)
        .type(id, "111")
        .key("F2")
        .answer(kit::Answer::Cancel)
        .key("Esc")
        .expect("put back", field(id, read))
        .expect("nothing unsaved", field(person_form::kUnsavedLine, ""));
  }
  // After a field was only passed through: no unsaved mark, F2 shows person
  // `next` without a question, and the program is left.
  kit::ScriptView& nextWithoutQuestionAndLeave(int next) {
    return view.expect("passing through changes nothing", field(person_form::kUnsavedLine, ""))
        .key("F2")  // no question
        .expect("the next person", header(next))
        .button(person_form::kExitButton);
  }
  // The pick list of persons is on the screen.
  static std::string listShown(const kit::Model& m) {
    const kit::Dialog* d = m.dialog(picklist::kRecordDialog);
    return d && d->shown ? std::string() : std::string("no list");
  }
  std::function<std::string(const kit::Model&)> lastMessage(std::string text) {
    return [this, text](const kit::Model&) -> std::string {
      const auto& boxes = view.messageBoxes();
      if (boxes.empty()) return "no message";
      return boxes.back().request.text == text ? std::string() : "message " + cp1251::toUtf8(boxes.back().request.text);
    };
  }

  // The person and month record as the file holds them now; the locks still
  // in the table, by owner, into `locks`.
  struct Stored {
    records::RecordImage person{}, month{};
  };
  Stored stored(int linom) {
    Stored s;
    engine::RecordEngine reader;
    records::SettingsImages settings{};
    reader.setWorkFolder(dir.path());
    EXPECT_TRUE(reader.Defin({.databaseName = kDatabase, .userSlot = 9}).ok());
    EXPECT_TRUE(record_io::LoadSettingsRecords(reader, settings).ok());
    EXPECT_TRUE(record_io::ReadPerson(reader, records::SettingsRecords(settings).parameters, linom).ok());
    std::copy(reader.area(1).begin(), reader.area(1).end(), s.person.begin());
    std::copy(reader.area(2).begin(), reader.area(2).end(), s.month.begin());
    locks.clear();
    for (int i = 1; i <= engine::kLockEntries; ++i)
      if (reader.header().get(engine::hdr::lockRecord, i) != 0)
        locks.emplace_back(reader.header().get(engine::hdr::lockRecord, i),
                           reader.header().get(engine::hdr::lockOwner, i));
    reader.EndP().ignore();
    return s;
  }

  fixtures::FixtureDatabase fixture = fixtures::SampleCompany(3, 2026);
  records::SettingsImages settings{};
  payroll::MonthResults results;
  std::vector<std::pair<int, int>> locks;  // (record, owner) left in the lock table
};

}  // namespace person_form_test
