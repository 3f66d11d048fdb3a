#include "work/wz32/debit_cards.h"

#include <cerrno>
#include <cstdio>
#include <optional>

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/file_name.h"
#include "platform/os/io_status.h"
#include "platform/os/outgoing_file.h"
#include "platform/os/share_file.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/payroll_io/compute_person_month.h"
#include "shared/print/outgoing_notices.h"
#include "shared/record_io/firm_line.h"
#include "shared/record_io/person_io.h"
#include "shared/record_io/settings_io.h"
#include "shared/text/field.h"
#include "shared/text/outgoing_text.h"
#include "work/wz32/bank_files.h"
#include "work/wz32/debit_card_list.h"
#include "work/wz32/report_frame.h"
#include "work/wz32/reports_window.h"

namespace wz32 {

using namespace cp1251::literals;

namespace {

// The two work files, held by this export alone from its start to its end.
struct BankWorkFiles {
  os::HeldOutgoingFile workList;
  os::HeldOutgoingFile bankFile;
};

// One pass of the dialog: the payments to the chosen bank, the list, the
// work list and the bank's file.
class DebitCardPass {
 public:
  DebitCardPass(ReportsProgram& p, records::BankTable& banks, BankWorkFiles& files, int bank, int paymentKind)
      : p_(p), banks_(banks), files_(files), bank_(bank), kind_(paymentKind), paging_(kPaymentListThreshold) {}

  // False: the command ends (the cause has been shown).
  bool run();

 private:
  bool pay(const Payment& payment);
  bool addExtraPayees();
  // `cause` none: the user has been told already.
  bool fail(const engine::Status& cause = engine::Status()) {
    p_.channel.Abandon();
    p_.engine.ReportDbError(cause);
    return false;
  }
  std::string path(const char* name) const { return os::joinPath(p_.engine.workFolder(), name); }

  ReportsProgram& p_;
  records::BankTable& banks_;
  BankWorkFiles& files_;
  int bank_;
  int kind_;
  ListPaging paging_;
  WorkListRun run_;
  std::string monthTitle_;
  // The work list, written line by line into a fresh file that replaces the
  // held one at the end of the pass.
  os::OutgoingStream workList_;
  text::ChangedTexts changed_;
  // The buffer of the list's and the work list's lines, kept from line to line.
  text::FixedLine line_;
};

bool DebitCardPass::run() {
  const records::SettingsRecords views(p_.settings);
  const std::string firm = "фирма"_cp;
  run_.bank = bank_;
  run_.bulstat =
      changed_.take(views.companyData.text(records::company_field::bulstat), kBankTextLayout, firm, "БУЛСТАТ"_cp);
  run_.firmAccount = changed_.take(banks_.firmAccount(bank_), kBankTextLayout, firm, "сметка"_cp);
  run_.kindWord = kind_ == kAdvancePayment ? AdvanceKindWord() : NetPayKindWord();
  run_.period = p_.engine.period().monthDotYear2();
  run_.currency = p_.engine.period().currencyCode().substr(0, 3);
  run_.firmFullName =
      changed_.take(views.companyData.text(records::company_field::firmName), kBankTextLayout, firm, "наименование"_cp);
  monthTitle_ = MonthTitle(views.parameters, false);
  p_.channel.setPrintWidthCode(kDebitCardListWidth);
  if (const os::OutgoingWrite started = files_.workList.startReplacement(workList_); !started.ok()) {
    print::ShowOutgoingFailure(kWorkListFile, started, print::LeftFile::NoneKept);
    return fail();
  }

  const int k = record_io::KindBase(p_.engine);
  PersonWalk walk(p_.engine, views.parameters, ReportScope{ReportScope::WholeFirm, k, k, k}, {.hasData = true});
  for (;;) {
    const WalkStep step = walk.next();
    if (step == WalkStep::Failed) return fail(walk.failure());
    if (step == WalkStep::End) break;
    const records::PersonRecord person = record_io::PersonArea(p_.engine);
    if (text::trimRight(person.bankAccount()).empty() || person.bankIndex() != bank_) continue;
    payroll_io::ComputePersonMonth(p_.engine, p_.settings, p_.results);
    const double amount = kind_ == kAdvancePayment ? p_.results.deductionItemAmount[1] : p_.results.netPay;
    if (amount <= 0) continue;
    if (!pay(PaymentOf(record_io::PersonArea(p_.engine), amount))) return false;
  }
  if (kind_ == kNetPayPayment && !addExtraPayees()) return false;

  if (paging_.rows() == 0) {
    dialogs::showMessageBox("Само НУЛЕВИ ДАННИ за избраната банка"_cp, "Zunta message", kit::Buttons::Ok);
    return true;
  }
  for (const std::string& line : PaymentListClosing(paging_.total(), p_.engine.period().currencyIndex()))
    if (const engine::Status printed = p_.channel.WriteLine(line); !printed.ok()) return fail(printed);
  // Only a work list written whole is shown as listed and made a bank file.
  if (const os::OutgoingWrite write = files_.workList.finishReplacement(workList_); !write.ok()) {
    print::ShowOutgoingFailure(kWorkListFile, write, print::LeftFile::NoneKept);
    return fail();
  }
  print::ShowChangedTexts(kWorkListFile, changed_.notes());
  if (const engine::Status printed = p_.channel.PrintChannel(print::ChannelCode::Finish); !printed.ok())
    return fail(printed);

  if (text::trimRight(banks_.layoutCode(bank_)).empty() || text::trimRight(banks_.exportFileName(bank_)).empty()) {
    dialogs::showMessageBox(NoBankFileText(banks_.bankName(bank_), banks_.layoutCode(bank_)), "Zunta message",
                            kit::Buttons::Ok, kit::Icon::Exclamation);
    return true;
  }
  BankFileRun file;
  file.firmAccount = run_.firmAccount;
  file.firmFullName = run_.firmFullName;
  file.bulstat = run_.bulstat;
  file.currency = run_.currency;
  file.total = paging_.total();
  file.payments = paging_.rows();
  const engine::RecordEngine& e = p_.engine;
  file.todayStamp = e.todayStamp();
  file.todayText = e.todayText();
  file.todayDay = e.todayDay();
  file.todayMonth = e.todayMonth();
  file.todayYear2 = e.todayYear2();
  std::string exportName(banks_.exportFileName(bank_));
  engine::Status failure;
  const BankFileOutcome made = MakeBankFile(p_.engine, p_.engine.workFolder(), banks_.layoutCode(bank_), file,
                                            exportName, files_.bankFile, failure);
  if (made == BankFileOutcome::Failed || made == BankFileOutcome::NotWritten) return fail(failure);
  if (made == BankFileOutcome::NoLayout) {
    dialogs::showMessageBox(NoBankLayoutText(banks_.bankName(bank_), banks_.layoutCode(bank_)), "Zunta message",
                            kit::Buttons::Ok, kit::Icon::Exclamation);
    return true;
  }
  // The file name the bank's layout gave stays for the rest of the command.
  banks_.setExportFileName(bank_, exportName);
  CopyBankFile(kDebitCardDialog, path(kBankFile), exportName);
  kit::dialogSelect(kDebitCardDialog);
  return true;
}

bool DebitCardPass::pay(const Payment& payment) {
  if (paging_.lineOpensPage()) {
    if (const engine::Status printed = p_.channel.PrintChannel(paging_.pageCode()); !printed.ok()) return fail(printed);
    paging_.pageStarted();
    const std::string firm40 = record_io::FirmName(p_.engine.header()) + std::string(20, ' ');
    for (const std::string& line : PaymentListHeading(banks_.bankName(bank_), monthTitle_, firm40,
                                                      kind_ == kAdvancePayment ? AdvanceKindText() : NetPayKindText()))
      if (const engine::Status printed = p_.channel.WriteLine(line); !printed.ok()) return fail(printed);
  }
  const int row = paging_.addRow(payment.amount);
  PutPaymentListLine(line_, row, payment);
  if (const engine::Status printed = p_.channel.WriteLine(line_.str()); !printed.ok()) return fail(printed);
  // The payee's texts as the work list takes them, each one changed named
  // for the clerk; nearly always they are taken as they are.
  const Payment* written = &payment;
  Payment safe;
  const bool asTheyAre = [&payment] {
    for (const std::string* t :
         {&payment.firstName, &payment.middleName, &payment.familyName, &payment.egn, &payment.account})
      if (!text::IsOutgoingAsItIs(*t, kBankTextLayout)) return false;
    return true;
  }();
  if (!asTheyAre) {
    safe = payment;
    const std::string who = "No "_cp.str() + std::to_string(payment.linom) + " " +
                            std::string(text::trimRight(text::MakeOutgoingText(payment.familyName, {}).text));
    safe.firstName = changed_.take(payment.firstName, kBankTextLayout, who, "име"_cp);
    safe.middleName = changed_.take(payment.middleName, kBankTextLayout, who, "презиме"_cp);
    safe.familyName = changed_.take(payment.familyName, kBankTextLayout, who, "фамилия"_cp);
    safe.egn = changed_.take(payment.egn, kBankTextLayout, who, "ЕГН"_cp);
    safe.account = changed_.take(payment.account, kBankTextLayout, who, "сметка"_cp);
    written = &safe;
  }
  PutWorkListLine(line_, run_, row, *written);
  const std::string_view line = line_.str();
  if (!WorkListLineIsWellFormed(line)) {
    dialogs::showMessageBox(print::MalformedLineText(kWorkListFile, row), "Zunta Message   ", kit::Buttons::Ok,
                            kit::Icon::Stop);
    return fail();
  }
  workList_.write(line);
  workList_.write("\r\n");
  return true;
}

bool DebitCardPass::addExtraPayees() {
  const std::optional<std::string> name = ExtraPayeesFileName(banks_.layoutCode(bank_));
  if (!name || !os::fileExists(path(name->c_str()))) return true;
  std::FILE* in = std::fopen(path(name->c_str()).c_str(), "rbe");
  if (!in) return fail(p_.engine.failure(os::kIoFailed));
  run_.kindWord = ExtraPayeeKindWord();
  bool ok = true;
  std::string line;
  bool more = true;
  while (ok && more) {
    line.clear();
    int c;
    while ((c = std::fgetc(in)) != EOF && c != '\n') line += static_cast<char>(c);
    if (c == EOF && line.empty()) break;
    more = c != EOF;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::optional<Payment> payee = ReadExtraPayee(line);
    if (!payee) break;
    if (payee->amount <= 0) continue;
    ok = pay(*payee);
  }
  std::fclose(in);
  return ok;
}

void fillDialog(ReportsProgram& p, const records::BankTable& banks) {
  kit::dialogTitle(DebitCardTitle());
  kit::dialogPutString(kDebitCardFirmLine, record_io::FirmLine(p.engine));
  std::vector<std::string> names;
  for (int i = 1; i <= kOfferedBanks; ++i) names.emplace_back(banks.bankName(i));
  kit::dialogPutMenu(kBankList, names, 1);
  kit::dialogPutString(kChosenBank, "");
  kit::dialogPutRadioButton(kNetPayRadio);
  kit::dialogFieldState(kBankFileButton, kit::Disabled);
}

}  // namespace

std::string BankFilesBusyText() {
  return "Друг потребител в момента подготвя файловете за банка ("_cp.str() + kWorkListFile + ", " + kBankFile + ")." +
         "\r\n" + "Опитайте отново по-късно."_cp.str();
}

std::string DebitCardTitle() { return text::padRight("VIREL32 - Извадка за Деб.карти"_cp, 45); }

ReportEnd ExportDebitCardPayments(ReportsProgram& p) {
  // The bank table as stored, not as this program loaded it at its start.
  records::BankTableImage image{};
  const int read = p.engine.ReadDirect(record_io::SettingsRecordNumbersOf(p.engine.header()).bankTable,
                                       std::span<std::uint8_t>(image.data(), records::BankTable::kLength));
  if (read != os::kIoOk) {
    p.engine.ReportDbError(p.engine.failure(read));
    return ReportEnd::Failed;
  }
  records::BankTable banks(image);

  // The work files have fixed names that every user of the folder shares:
  // one export at a time holds them, from here to its end.
  // The work list is held at its name for the whole command and keeps the
  // other users out of both; the bank file stands only when it was made.
  BankWorkFiles files;
  for (auto [file, name] : {std::pair{&files.workList, kWorkListFile}, std::pair{&files.bankFile, kBankFile}}) {
    const os::OutgoingWrite held = file->hold(
        os::joinPath(p.engine.workFolder(), name), os::SharedAccess::ofDatabase(p.engine.databasePath()),
        file == &files.bankFile ? os::HeldOutgoingFile::WhenEmpty::Removed : os::HeldOutgoingFile::WhenEmpty::Kept);
    if (held.ok()) continue;
    if (held.error == EWOULDBLOCK)
      dialogs::showMessageBox(BankFilesBusyText(), "Zunta message", kit::Buttons::Ok, kit::Icon::Exclamation);
    else
      print::ShowOutgoingFailure(name, held, print::LeftFile::NoneKept);
    return ReportEnd::Left;
  }

  if (kit::dialogLoad(kDebitCardDialog) != 0) return ReportEnd::Left;
  fillDialog(p, banks);
  // The bank list speaks through field changes: the bank selected in it is
  // the one chosen. The caller's own setting comes back when the dialog closes.
  const bool changesWereOn = kit::model().eventEnabled(kit::FieldChanged);
  kit::enableEvent(kit::FieldChanged);
  kit::dialogShow(kit::kCentred, kit::kCentred, kBankList, kit::ShowMode::SemiModeless);
  auto close = [&](ReportEnd end) {
    kit::dialogSelect(kDebitCardDialog);
    kit::dialogUnload();
    kit::dialogSelect(kFaceDialog);
    kit::enableEvent(kit::FieldChanged, changesWereOn);
    return end;
  };

  int bank = 0;
  // The bank selected in the list becomes the one chosen, and its file can
  // be made.
  auto chooseSelectedBank = [&] {
    const int selected = kit::dialogGetMenu(kBankList);
    if (selected < 1 || selected > kOfferedBanks) return false;
    bank = selected;
    kit::dialogPutString(kChosenBank, banks.bankName(bank));
    kit::dialogFieldState(kBankFileButton, kit::Enabled);
    return true;
  };
  for (;;) {
    bool makeFile = false;
    while (!makeFile) {
      const kit::Event e = kit::waitEvent();
      if (e.dialog != 0 && e.dialog != kDebitCardDialog) continue;
      if (e.type == kit::CloseRequest) return close(ReportEnd::Left);
      if (e.type == kit::FieldChanged && e.value1 == kBankList && e.value2 == kBankList) {
        kit::dialogSelect(kDebitCardDialog);
        chooseSelectedBank();
        continue;
      }
      if (e.type != kit::PushButton) continue;
      kit::dialogSelect(kDebitCardDialog);
      if (e.value1 == kDebitCardExit || e.value1 == 2) return close(ReportEnd::Left);
      if (e.value1 == kBankFileButton) {
        makeFile = bank != 0;
      } else if (e.value1 == 1 && e.value2 == kBankList) {
        // Enter on the list confirms the bank and goes on to its file.
        if (chooseSelectedBank()) kit::dialogSetField(kBankFileButton);
      } else if (e.value1 == 1 && e.value2 == kAmountKindList) {
        std::string text;
        if (kit::dialogGetMenu(kAmountKindList, &text) >= 1) kit::dialogPutString(kChosenAmountKind, text);
      }
    }
    // Each pass starts without the files of the last: the work list empty,
    // the bank file gone. Those of the last pass stay after the command,
    // files left empty do not.
    for (os::HeldOutgoingFile* file : {&files.workList, &files.bankFile})
      if (const os::OutgoingWrite emptied = file->empty(); !emptied.ok()) {
        print::ShowOutgoingFailure(file == &files.workList ? kWorkListFile : kBankFile, emptied,
                                   print::LeftFile::NoneKept);
        return close(ReportEnd::Failed);
      }
    const int kind = kit::dialogGetRadioButton(kAdvanceRadio) ? kAdvancePayment : kNetPayPayment;
    DebitCardPass pass(p, banks, files, bank, kind);
    if (!pass.run()) return close(ReportEnd::Failed);
    kit::dialogSelect(kDebitCardDialog);
  }
}

}  // namespace wz32
