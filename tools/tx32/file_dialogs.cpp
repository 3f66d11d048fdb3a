/*
 * Builds the open and save requests and runs them through one helper. Names come in as UTF-8
 * file-system names, are converted to code page 1251 for the dialog, and the chosen one is
 * converted back. The filter is preselected from the end of the proposed name.
 */
#include "tools/tx32/file_dialogs.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"

namespace tx32 {

using namespace cp1251::literals;

namespace {

std::string lastFour(const std::string& name) { return name.size() < 4 ? name : name.substr(name.size() - 4); }

// Only all-lower and all-upper endings match, so "a.Txt" gets the fallback filter. A name shorter
// than four characters is compared whole.
bool endsWith(const std::string& name, const char* lower, const char* upper) {
  const std::string tail = lastFour(name);
  return tail == lower || tail == upper;
}

std::string quoted(const std::string& name) { return "\"" + cp1251::fromUtf8(name) + "\""; }

void ask(const kit::FileDialogRequest& request, std::string& name, bool& cancelled) {
  std::string chosen;
  // An accepted dialog with no name counts as cancelled, so the caller never gets an empty name
  // without the flag.
  cancelled = !kit::fileDialog(request, chosen) || chosen.empty();
  name = cancelled ? std::string() : cp1251::toUtf8(chosen);
}

}  // namespace

kit::FileDialogRequest OpenRequest(const std::string& name, const std::string& workingFolder) {
  kit::FileDialogRequest request;
  request.title = name.size() > 1 ? "Избери файл "_cp.str() + quoted(name) : "Изберете файл"_cp.str();
  request.folder = cp1251::fromUtf8(workingFolder);
  request.name = cp1251::fromUtf8(name);
  request.filters = {{"Text Files", "*.txt"},
                     {"Zunta listing", "prn??"},
                     {"Zunta Archives", "*.lzh"},
                     {"All Files", "*.*"},
                     {"RQ3 Data base", "rq3-??.??"},
                     {"Qorat Data base", "qora01.??"},
                     {"Virel Data base", "davo??.??"},
                     {"Tresk Data base", "*.??#"},
                     {"\" ; \" delimited  *.csv Files", "*.csv"}};
  // The index is the filter's place in the list above, counted from 1: "x.csv" gives 9, and an
  // unknown ending gives 4, "All Files". Reordering the list means changing these numbers too.
  request.filterIndex = endsWith(name, ".txt", ".TXT")   ? 1
                        : endsWith(name, ".lzh", ".LZH") ? 3
                        : endsWith(name, ".csv", ".CSV") ? 9
                                                         : 4;
  request.mustExist = true;
  return request;
}

kit::FileDialogRequest SaveRequest(const std::string& name, const std::string& workingFolder) {
  kit::FileDialogRequest request;
  request.save = true;
  request.title = "Запиши "_cp.str() + quoted(name) + " като..."_cp.str();
  request.folder = cp1251::fromUtf8(workingFolder);
  request.name = cp1251::fromUtf8(name);
  request.filters = {
      {"Text Files", "*.txt"}, {"Text for MS Excel", "*.xls"}, {"Zunta Archives", "*.lzh"}, {"All Files", "*.*"}};
  request.filterIndex = endsWith(name, ".txt", ".TXT")   ? 1
                        : endsWith(name, ".xls", ".XLS") ? 2
                        : endsWith(name, ".lzh", ".LZH") ? 3
                                                         : 4;
  request.defaultExtension = "txt";
  request.confirmOverwrite = true;
  return request;
}

void FILEOPEN(std::string& name, bool& cancelled, const std::string& workingFolder) {
  // The request is built with its own converted strings before ask overwrites `name`, so one
  // variable can serve as proposal and result.
  ask(OpenRequest(name, workingFolder), name, cancelled);
}

void FILESAVE(std::string& name, bool& cancelled, const std::string& workingFolder) {
  ask(SaveRequest(name, workingFolder), name, cancelled);
}

}  // namespace tx32
