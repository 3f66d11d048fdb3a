// One run of insurance data entry: the person form with the tab page shown,
// the declaration codes of the person and the edition of the executable, and
// what mesk gives the form. Memory only; nothing of it is stored.
#pragma once

#include <string>

#include "shared/person_form/person_form.h"
#include "work/mesk/declaration_rules.h"
#include "work/mesk/edition_rules.h"
#include "work/mesk/insurance_window.h"

namespace mesk {

using namespace person_form;

struct InsuranceEntry : PersonForm {
  InsuranceEntry(engine::RecordEngine& e, records::SettingsImages& s, payroll::MonthResults& r) : PersonForm(e, s, r) {
    currentField = fieldLeft = kWorkTimeCode1Field;
  }

  int currentPage = kSocialPage;
  int otherPage = kHealthPage;
  DeclarationCodes codes;
  payroll::Edition edition = payroll::Edition::mesk;  // fixed by the executable
  text::ShownNumbers shownNumbers;                    // of the form's last showing
  text::ShownNumbers shownLowerBlock;                 // of the lower block's

  DeclarationContext context() const {
    const records::SettingsRecords views(settings);
    return DeclarationContext{views.parameters, engine.header().get(engine::hdr::workDays),
                              engine.header().get(engine::hdr::monthDays), engine.period().year(), edition};
  }

  // Its name and the pages of its edition (start_up.cpp).
  FormIdentity identity() const override;
  connections::ResourceLoad loadOwnResources() override;
  // Colours, cleared fields, the tab pages (window_preparation.cpp).
  void prepareWindow() override;
  // Both records read, the month computed and the declaration values ready,
  // and shown (person_navigation.cpp).
  Flow readPerson() override;
  picklist::ListForm listForm() const override;
  void showPerson() override;
  // The events that are mesk's own (events.cpp).
  void fieldChanged(int left, int entered) override;
  void tabChanged(int page) override;
  Flow pushButton(int button, int focus) override;
  void menuCommand(int command) override;
  Flow save(bool ready, int typedField) override;
  bool currentFieldChanged() const override;
  void backToForm() override;
};

// The first field of a page in an edition.
constexpr int FirstFieldOf(int page, payroll::Edition edition) {
  return page == kHealthPage ? kPersonalHealthPercentField : SocialFieldsOf(edition).firstField;
}

}  // namespace mesk
