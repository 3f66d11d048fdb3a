// A stand-in for the report viewer in tests: appends one line to the file
// named by KWY_RECORD for each start - the number of arguments, the first
// argument and the size of the file it names at that moment - and ends.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

int main(int argc, char** argv) {
  const char* record = std::getenv("KWY_RECORD");
  if (record == nullptr) return 2;
  std::ofstream out(record, std::ios::app);
  const char* path = argc > 1 ? argv[1] : "";
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  out << argc - 1 << "|" << path << "|" << (error ? -1 : static_cast<long long>(size)) << "\n";
  return 0;
}
