// A small set of dialogs, a menu and accelerators, loaded into the kit with
// the scripted view installed.
#pragma once

#include <gtest/gtest.h>

#include "platform/kit/kit.h"
#include "platform/kit/script_view.h"

namespace kit {

extern const char* const kFixtureResources;

// The numbers the fixture's resources give their dialogs, controls and
// commands.
inline constexpr int kBasesButton = 53051;  // of the main panel, dialog 101

inline constexpr int kSalaryDialog = 58050;
inline constexpr int kBaseSalaryEdit = 58294;
inline constexpr int kHoursEdit = 58295;
inline constexpr int kDaysEdit = 58296;      // read-only
inline constexpr int kDisabledEdit = 58297;  // disabled
inline constexpr int kUnsavedLine = 56014;
inline constexpr int kNextButton = 58072;

inline constexpr int kPasswordDialog = 51060;
inline constexpr int kPasswordEdit = 52263;

inline constexpr int kChooseDialog = 51020;
inline constexpr int kChoiceList = 52200;

inline constexpr int kFishDialog = 58100;
inline constexpr int kFishList = 51201;
inline constexpr int kMethodCombo = 58062;
inline constexpr int kKeepBox = 58063;
inline constexpr int kAdvanceRadio = 58131;
inline constexpr int kNetPayRadio = 58132;
inline constexpr int kBankGrid = 58110;

inline constexpr int kInsuranceDialog = 58060;
inline constexpr int kPageTab = 58053;
inline constexpr int kSocialPage = 58051;
inline constexpr int kHealthPage = 58052;
inline constexpr int kSocialEdit = 58201;
inline constexpr int kSecondSocialEdit = 58202;
inline constexpr int kHealthEdit = 58253;

inline constexpr int kSalaryMenu = 58001;
inline constexpr int kPreviousCommand = 58017;  // F7
inline constexpr int kInactiveCommand = 58014;  // F4
inline constexpr int kExitCommand = 58002;      // End, Ctrl+E
inline constexpr int kPostedCommand = 53021;    // of no menu item

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ScriptView view;
};

}  // namespace kit
