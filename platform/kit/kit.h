// The GUI kit as the programs call it. One process-wide model (kit::model())
// holds every window, dialog and control; the installed view shows it. Every
// text is code page 1251 bytes. Dialog and field calls work on the current
// dialog (dialogLoad / dialogSelect); fields of a tab page are reached
// through the dialog that holds the tab control as well.
//
// The calls carry the names of the kit routines the programs are written
// against, without their leading letter: WDialogPutString is
// kit::dialogPutString, WMenuSetState kit::menuSetState, WMessageBox
// kit::messageBox (message_box.h), WPlaySound kit::playSound. The event wait
// is kit::waitEvent, the message post kit::postEvent, the enabling of event
// types kit::enableEvent, the timer kit::timerSet, the status-bar layout and
// text kit::statusBarLayout and kit::statusBarPut, the field-state query
// kit::dialogGetFieldState, the query of the button that closed a dialog
// kit::dialogExitButton, the window-image print kit::printWindowImage, the
// error-state query kit::errorState.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/event.h"
#include "platform/kit/message_box.h"
#include "platform/kit/model.h"
#include "platform/kit/view.h"

namespace kit {

// --- the process-wide kit ---------------------------------------------------
Model& model();
View* view();
// Installs a view the caller keeps alive (tests: a ScriptView); nullptr removes it.
void installView(View* view);
// The view kit::start creates when none is installed and no script is named
// in ZUNTA_KIT_SCRIPT (the Qt view registers itself here).
void setDefaultView(std::function<std::unique_ptr<View>()> factory);

// Starts the kit for a program: installs the view (the scripted one when
// ZUNTA_KIT_SCRIPT names a script file, see script_file.h), reads
// resources/<program>.res (see resourcePath). 0 done; 1 no view or a resource
// error, which is written to stderr and shown as "file:line: message".
int start(std::string_view program);
// The same with resources at hand (tests).
void start(Resources resources);

// --- dialogs ---------------------------------------------------------------
int dialogLoad(int dialog);  // 0 done, 1 not in the resources; selects it
void dialogSelect(int dialog);
int dialogCurrent();
// Shows the current dialog at x, y (pixels, or kDefaultPosition / kCentred)
// with the focus on `focusField` (0 = the first field). A modal dialog runs
// until one of its push buttons is pressed (Enter = button 1 or its default
// button, Esc and its close box = button 2) and returns that button; the
// other modes return 0 at once and the program takes the dialog's events.
int dialogShow(int x, int y, int focusField, ShowMode mode);
// The push buttons that the keys press in every dialog.
enum KeyButton : int { kEnterButton = 1, kEscButton = 2 };
void dialogHide();
void dialogUnload();  // the current dialog; a later load starts afresh
void dialogTitle(std::string_view title);
void dialogSize(int width, int height);  // dialog units
int dialogExitButton();                  // push button that closed the current dialog, 0 none

// --- fields of the current dialog --------------------------------------------
void dialogPutString(int field, std::string_view text);
std::string dialogGetString(int field);  // list / combo: the selected entry
void dialogClearField(int field);
void dialogFieldState(int field, int state);  // FieldState: 0 disabled, 1 enabled, 2 read-only, 3 hidden
int dialogGetFieldState(int field);
// Text and background colour, rgb(r, g, b); kDefaultColour for the view's own,
// kKeepColour leaves that one unchanged. A progress bar's text colour is the
// colour of its bar.
void dialogColour(int field, int textColour, int backColour = kKeepColour);
void dialogFont(int field, std::string_view name, int size);
void dialogMaxLength(int field, int bytes);
void dialogReportChanges(int field, bool on);  // every change gives FieldChanged(field, field)
void dialogSetField(int field);                // moves the focus; produces no event
int dialogGetField();                          // the field with the focus
// List boxes and combo boxes: entries and the selected one (1-based, 0 none).
void dialogPutMenu(int field, std::span<const std::string> entries, int selected);
void dialogPutMenu(int field, const std::vector<std::string>& entries, int selected);
void dialogPutOption(int field, int selected);
int dialogGetMenu(int field, std::string* text = nullptr);
void dialogPutCheckBox(int field, bool on);
bool dialogGetCheckBox(int field);
void dialogPutRadioButton(int field);  // turns the others of its group off
bool dialogGetRadioButton(int field);
void dialogPutProgressBar(int field, int value);
void dialogRangeProgressBar(int field, int low, int high);
void dialogSetTab(int tabField, int page);  // pages are dialog numbers
int dialogGetTab(int tabField);
void dialogTabState(int tabField, int page, int state);  // 0 disabled, 1 enabled
// Grids: cells are (column, row), both from 1.
void gridRows(int grid, int rows);
void gridPutCell(int grid, int column, int row, std::string_view text);
std::string gridGetCell(int grid, int column, int row);
void gridColumnTitle(int grid, int column, std::string_view title);
void gridRowLabel(int grid, int row, std::string_view label);
void gridSetCell(int grid, int column, int row);
void gridGetCurrentCell(int grid, int& column, int& row);
void gridCellColour(int grid, int column, int row, int textColour, int backColour = kKeepColour);

// --- the main window ----------------------------------------------------------
int windowOpen(const WindowRequest& request);  // 0 done, 1 missing menu or dialog
void windowClose();
void windowTitle(std::string_view title);
void windowState(int state);                // 0 hidden, 1 normal, 2 minimised, 3 maximised
void menuSetState(int command, int state);  // 0 grayed, 1 enabled, 2 checked, 3 unchecked
int menuGetState(int command);              // 0 grayed, 1 enabled
void menuSetString(int command, std::string_view text, std::string_view keyText = {});
// Status-bar parts by width in hundredths of a per cent of the window width
// (2000 = 20 %); texts by part number from 1.
void statusBarLayout(const std::vector<int>& widths);
void statusBarPut(int part, std::string_view text);

// --- events --------------------------------------------------------------------
// Waits for the next event: a posted one first, in the order posted, then
// what the user does. Menu commands, push buttons and close requests are
// always on; the other types come only once enabled.
Event waitEvent();
void postEvent(const Event& event);
void postEvent(int type, int value1, int value2 = 0);
void enableEvent(int type, bool on = true);
void timerSet(int id, int milliseconds, bool repeat = true);  // 0 ms stops it
int errorState();                                             // 0 when no kit call went wrong since the last clear
void clearErrorState();

// --- the rest of the kit ---------------------------------------------------------
int screenWidth();
int screenHeight();
void clipboardPut(std::string_view text);
std::string clipboardGet();
// True with the chosen path; false when cancelled (path cleared).
bool fileDialog(const FileDialogRequest& request, std::string& path);
// "Zunta Archives|*.lzh|All Files|*.*|" into filters.
std::vector<FileFilter> fileFilters(std::string_view pairs);
int printWindowImage(const PrintRequest& request);  // 1 printed, 0 cancelled, -1 failed
// Runs `work`, a wait outside the kit (for another program to end), while the
// windows show what the model has: a hidden window is off the screen, a shown
// one is painted but takes no input. Returns what `work` returns.
int waitOutside(const std::function<int()>& work);
void playSound(std::string_view path, bool wait = false);

}  // namespace kit
