/*
 * Reads the environment, words the message, and holds a guard that swaps Qt's message handler. The
 * handler is a plain function, so the program name and the earlier handler are kept in state
 * shared by the process; guards must therefore not overlap.
 */
#include "platform/kit_qt/qt_display.h"

#include <QtGlobal>
#include <cstdlib>
#include <iostream>
#include <string>

namespace kit {

namespace {

// A variable set to an empty value counts as not set.
bool named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

std::string& programOfGuard() {
  static std::string program;
  return program;
}

QtMessageHandler earlierHandler = nullptr;

// Qt ends with a fatal message when no platform can start: here that means
// no display, since the platform itself is part of every installation.
void endOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    SayNoDisplay(programOfGuard());
    // Leaves before Qt can abort; no exit handlers or static destructors run.
    std::_Exit(kNoDisplayExit);
  }
  if (earlierHandler != nullptr) earlierHandler(type, context, message);
}

}  // namespace

bool DisplayNamed() { return named("DISPLAY") || named("WAYLAND_DISPLAY") || named("QT_QPA_PLATFORM"); }

void SayNoDisplay(std::string_view program) {
  std::string why;
  // DISPLAY is tested first, so its value is the one named even when the others are set too.
  if (named("DISPLAY"))
    why = "графичният дисплей \"" + std::string(std::getenv("DISPLAY")) + "\" не е достъпен";
  else if (named("WAYLAND_DISPLAY") || named("QT_QPA_PLATFORM"))
    why = "графичната среда не е достъпна";
  else
    why = "няма графичен дисплей (DISPLAY не е зададен)";
  std::cerr << program << ": " << why
            << ". Програмата работи в прозорци и се стартира в графична среда (X11 или Wayland).\n";
}

EndWithoutDisplay::EndWithoutDisplay(std::string_view program) {
  // The name is stored before the handler that reads it is installed.
  programOfGuard() = std::string(program);
  earlierHandler = qInstallMessageHandler(endOnFatal);
}

EndWithoutDisplay::~EndWithoutDisplay() {
  qInstallMessageHandler(earlierHandler);
  earlierHandler = nullptr;
}

}  // namespace kit
