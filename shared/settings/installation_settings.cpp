/*
 * Reads name and value pairs into a map and turns command texts into something that can be
 * started. LoadInstallationSettings feeds the file's text to ParseInstallationSettings, which
 * fills the map. A text fetched with value() can go through SplitCommand, whose first word is what
 * ResolveCommandProgram takes. What is missing comes back as nullopt or as an empty result.
 */
#include "shared/settings/installation_settings.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/os/file_name.h"
#include "platform/os/process.h"

namespace settings {

namespace {

// A '\r' goes only at the end, so the lines of a CRLF file read like those of an LF file.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool isExecutableFile(const std::string& path) {
  // With an error_code a missing path gives false instead of an exception. The regular-file test
  // keeps out folders, which usually carry the execute bit too.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<std::string> InstallationSettings::value(std::string_view name) const {
  // The map's std::less<> lets find compare a string_view without building a std::string.
  const auto it = values_.find(name);
  if (it == values_.end() || it->second.empty()) return std::nullopt;
  return it->second;
}

InstallationSettings ParseInstallationSettings(std::string_view text, std::vector<std::string>* problems) {
  InstallationSettings out;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (line.empty() || line.front() == '#') continue;
    // The first '=' splits the line, so a value may hold more of them: "a = b=c" gives a the value
    // "b=c".
    const std::size_t equals = line.find('=');
    const std::string_view name =
        equals == std::string_view::npos ? std::string_view{} : trimmed(line.substr(0, equals));
    if (name.empty()) {
      if (problems) problems->push_back("line " + std::to_string(number) + ": not \"name = value\"");
      continue;
    }
    out.set(std::string(name), std::string(trimmed(line.substr(equals + 1))));
  }
  return out;
}

InstallationSettings LoadInstallationSettings(const std::string& programFolder) {
  std::ifstream in(os::joinPath(programFolder, kInstallationSettingsFile), std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  // No problems list is passed, so malformed lines are skipped here without a report.
  return ParseInstallationSettings(text.str());
}

std::vector<std::string> SplitCommand(std::string_view command) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (const char c : command) {
    if (c == '"') {
      quoted = !quoted;
      // A quote alone starts a word, so "" gives an empty argument. Quotes inside a word do not
      // end it: a"b c"d is the one word "ab cd".
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) return {};
  if (inWord) words.push_back(word);
  return words;
}

std::string ResolveCommandProgram(const std::string& word) {
  if (word.empty()) return {};
  // A path is returned as given; whether it exists or can be run is not tested here.
  if (word.find('/') != std::string::npos) return word;
  if (std::string own = os::resolveProgram(word); !own.empty()) return own;
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "";
  while (!folders.empty()) {
    const std::size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    folders.remove_prefix(colon == std::string_view::npos ? folders.size() : colon + 1);
    if (folder.empty()) continue;  // the current folder is never searched
    const std::string candidate = os::joinPath(folder, word);
    if (isExecutableFile(candidate)) return candidate;
  }
  return {};
}

}  // namespace settings
