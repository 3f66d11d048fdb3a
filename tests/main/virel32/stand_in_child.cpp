// A stand-in for a work program started by the main program: it writes its
// arguments beside itself (<program>.args), opens the database it was given
// under the slot it was given, renames the firm in the header as a work
// program that rebuilds the database would, and closes again.
#include <fstream>

#include "platform/os/cp1251.h"
#include "shared/connections/start_arguments.h"
#include "shared/engine/record_engine.h"
#include "shared/text/code_page.h"

using namespace cp1251::literals;

int main(int argc, char** argv) {
  {
    std::ofstream args{std::string(argv[0]) + ".args", std::ios::app};
    for (int i = 1; i < argc; ++i) args << (i > 1 ? " " : "") << argv[i];
    args << "\n";
  }
  engine::RecordEngine& e = engine::processEngine();
  const std::optional<connections::StartArguments> start = connections::ReadStartArguments(argc, argv);
  if (!start) return 2;
  if (!e.Defin({.databaseName = start->databaseName, .userSlot = start->userSlot, .programId = "TiLo  "}).ok())
    return 3;
  if (!e.Locks(engine::kOpUser15, engine::kEnterCycle).ok()) return 4;
  std::string firm = "Нова Фирма ЕООД     "_cp.str();
  text::WinToDosCyrillic(firm);
  for (char& c : firm) c = static_cast<char>(static_cast<unsigned char>(c) ^ 0x80);
  e.setFirmName(firm);
  e.storeHeaderSum();
  if (!e.Locks(engine::kOpUser15, engine::kLeaveCycle).ok()) return 5;
  return e.EndP().ok() ? 0 : 6;
}
