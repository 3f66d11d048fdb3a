// The process's engine on a fixture database, a report channel in the test's
// folder, the scripted kit with the
// shared dialogs of the source tree, a stand-in viewer and the message boxes
// shown.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/kit/kit.h"
#include "platform/kit/script_view.h"
#include "platform/os/cp1251.h"
#include "shared/connections/shared_resources.h"
#include "shared/fixtures/sample_company.h"
#include "shared/personcard/person_card.h"
#include "shared/picklist/pick_list.h"
#include "shared/print/print_channel.h"
#include "shared/print/print_fixture.h"
#include "shared/record_io/settings_io.h"

namespace picklist_test {

using namespace cp1251::literals;

// Key values of the sample company: the kinds of current and departed persons
// and of month records, and the first groups.
inline constexpr int kPersonKind = 131;
inline constexpr int kMonthKind = 132;
inline constexpr int kDepartedKind = 136;

class PickListTest : public ::testing::Test {
 protected:
  void open(const fixtures::FixtureDatabase& fixture, const std::string& name) {
    ASSERT_EQ(fixtures::BuildDatabase(dir.path(), fixture), 0);
    engine.setWorkFolder(dir.path());
    ASSERT_TRUE(
        engine.Defin({.databaseName = name, .userSlot = 4, .reporter = testing_support::hookedReporter()}).ok());
    ASSERT_TRUE(record_io::LoadSettingsRecords(engine, record_io::processSettings()).ok());
    channel.setFolder(dir.path());
  }
  void openSample() { open(fixtures::SampleCompany(3, 2026), "vr4-03.26 "); }

  void SetUp() override {
    kit::installView(&view);
    ::setenv("ZUNTA_RESOURCE_DIR", ZUNTA_SHARED_RESOURCES, 1);
    kit::start(kit::Resources{});
    ASSERT_EQ(connections::LoadSharedResources(), connections::ResourceLoad::Loaded);
  }
  void TearDown() override {
    if (engine.isOpen()) engine.EndP().ignore();
    kit::model().reset();
    kit::installView(nullptr);
  }

  int pick(int k1, int k2, int k3, int mode, int width = 56, int sort = 0) {
    return picklist::PickRecordByKeys(k1, k2, k3, mode, width, sort, "Изберете лице"_cp, cardView(), engine, memory);
  }
  // The F1 view of a person: the card printed through the fixture's channel.
  personcard::PersonCardView cardView() {
    return personcard::PersonCardView(engine, record_io::processSettings(), results, channel);
  }
  int pickPersons(int sort = 0) { return pick(kPersonKind, kDepartedKind, kDepartedKind, 0, 56, sort); }

  // A check of a control of a loaded dialog.
  static std::function<std::string(const kit::Model&)> control(int dialog, int field,
                                                               std::function<std::string(const kit::Control&)> check) {
    return [=](const kit::Model& m) -> std::string {
      const kit::Dialog* d = m.dialog(dialog);
      if (!d) return "dialog " + std::to_string(dialog) + " is not loaded";
      const kit::Control* c = d->control(field);
      if (!c) return "no field " + std::to_string(field);
      return check(*c);
    };
  }
  static std::function<std::string(const kit::Model&)> rowSelected(int dialog, int field, int row) {
    return control(dialog, field, [row](const kit::Control& c) {
      return c.selected == row ? std::string() : "row " + std::to_string(c.selected) + " is selected";
    });
  }
  static std::function<std::string(const kit::Model&)> fieldText(int dialog, int field, std::string text) {
    return control(dialog, field, [text](const kit::Control& c) {
      return c.text == text ? std::string() : "the field reads \"" + c.text + "\"";
    });
  }

  print_test::FixedClock clock{{2026, 4, 2, 9, 30, 0, 4}};
  testing_support::TempDir dir;
  print_test::ViewerStandIn viewer;
  print_test::MessageRecorder messages;
  kit::ScriptView view;
  engine::RecordEngine& engine = engine::processEngine();
  payroll::MonthResults results;
  print::ReportChannel channel{engine};
  picklist::PickListMemory memory;
};

}  // namespace picklist_test
