// Script files drive whole programs, also programs started as processes by
// other programs. ZUNTA_KIT_SCRIPT names the script (UTF-8, one action a
// line, see RESOURCES.md "Script files"); lines after "program <name>" belong
// to that program only, lines before any "program" line to every program.
// ZUNTA_KIT_TRANSCRIPT names a file to which every program appends what it
// showed and did, one line each, prefixed with the program's name.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/kit/script_view.h"

namespace kit {

// Queues the lines of `text` meant for `program` into `view`. False with
// "file:line: message" in `error` for a line it cannot read.
bool loadScript(std::string_view text, const std::string& fileName, std::string_view program, ScriptView& view,
                std::string* error);

// The scripted view of a script-file run, or nullptr with the reason.
std::unique_ptr<ScriptView> scriptViewFromEnvironment(std::string_view program, std::string* error);

}  // namespace kit
