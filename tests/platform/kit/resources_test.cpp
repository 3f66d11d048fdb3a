/*
 * Checks how resource text becomes dialogs, menus and accelerator tables, without a view or a
 * started kit. One long sample is read and examined value by value, a table of broken texts must
 * each be refused at the right line, and the last test finds and loads a file by program name.
 * Results and errors come back through the Resources and ResourceError passed in.
 */
#include <gtest/gtest.h>

#include "platform/kit/resources.h"
#include "platform/os/cp1251.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <fstream>

using namespace cp1251::literals;

namespace kit {
namespace {

// The checks below reach controls by their place in the dialog, counted from 0, so a line put in
// anywhere but at the end shifts those after it.
constexpr const char* kSalaryForm = R"(# salary form
dialog 58050 422 303 "VIREL32 - Формиране на заплати" font "Courier New" 11
  label 56011 5 2 400 10
  edit 58294 60 30 40 10 max 10 back 175 220 210
  password 52263 10 20 60 12 max 6 lower
  button 1 500 500 10 10 "OK" default
  button 8 10 280 50 14 "И з х о д"
  label 56061 380 2 40 10 "Zunta" colour 90 100 200 align right status
  combo 58200 10 50 100 80 item "01 Работник" item "02 Служител"
  radio 58131 10 70 80 10 " Получен аванс" first
  radio 58132 10 80 80 10 "Сума за получаване" checked
  tab 58053 5 100 400 150 pages 58051 58052
  grid 58100 5 5 300 100 rows 7 column "Име на банката" 24 column "Prg ID" 4
  progress 1004 10 10 100 8 range 0 100
end
dialog 58051 400 150
  edit 58201 10 10 40 10 state 2
end
dialog 58052 400 150
end

menu 58001
  popup "ЗАПЛАТИ"
    item 58017 "Предишен запис" key "F7"
    separator
    item 58002 "И З Х О Д" key "End or Ctrl+E" grayed
  end
  item 53028 "Справки"
end

accelerators 58001
  F7 58017
  ctrl+e 58002
  Num0 40011
  = 40031
end
)";

TEST(Resources, ReadsDialogsMenusAndAccelerators) {
  Resources r;
  ResourceError error;
  ASSERT_TRUE(parseResources(kSalaryForm, "tilo.res", r, error)) << error.text();

  const DialogDef* form = r.dialog(58050);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->title, std::string("VIREL32 - Формиране на заплати"_cp));
  EXPECT_EQ(form->width, 422);
  EXPECT_EQ(form->height, 303);
  EXPECT_EQ(form->font.name, "Courier New");
  EXPECT_EQ(form->font.size, 11);
  // Has to be an ASSERT, since the lines below index into the list.
  ASSERT_EQ(form->controls.size(), 12u);

  const ControlDef& salary = form->controls[1];
  EXPECT_EQ(salary.kind, ControlKind::Edit);
  EXPECT_EQ(salary.id, 58294);
  EXPECT_EQ(salary.maxLength, 10);
  EXPECT_EQ(salary.backColour, rgb(175, 220, 210));
  // The line gives only a background (back), so the text colour keeps the default.
  EXPECT_EQ(salary.textColour, kDefaultColour);

  const ControlDef& password = form->controls[2];
  EXPECT_EQ(password.kind, ControlKind::Password);
  EXPECT_TRUE(password.lowerCase);

  EXPECT_TRUE(form->controls[3].isDefault);
  EXPECT_EQ(form->controls[4].text, std::string("И з х о д"_cp));
  EXPECT_EQ(form->controls[5].align, Align::Right);
  EXPECT_EQ(form->controls[5].textColour, rgb(90, 100, 200));
  EXPECT_TRUE(form->controls[5].statusLine);
  // Without the word status a label is an ordinary one.
  EXPECT_FALSE(form->controls[0].statusLine);
  EXPECT_EQ(form->controls[6].items.size(), 2u);
  EXPECT_TRUE(form->controls[7].groupStart);
  EXPECT_TRUE(form->controls[8].checked);
  // The tab names its pages before their dialogs are defined further down, so whether a page
  // exists can only be judged once the whole text is read.
  EXPECT_EQ(form->controls[9].pages, (std::vector<int>{58051, 58052}));
  EXPECT_EQ(form->controls[10].rows, 7);
  ASSERT_EQ(form->controls[10].columns.size(), 2u);
  EXPECT_EQ(form->controls[10].columns[0].width, 24);
  EXPECT_EQ(r.dialog(58051)->controls[0].state, 2);

  // The menu and the accelerator table share the number 58001; each kind has its own lookup.
  const MenuDef* menu = r.menu(58001);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->items.size(), 2u);
  EXPECT_TRUE(menu->items[0].popup);
  // The separator takes a place in the list, which puts the exit item at index 2.
  ASSERT_EQ(menu->items[0].items.size(), 3u);
  EXPECT_EQ(menu->items[0].items[0].keyText, "F7");
  EXPECT_TRUE(menu->items[0].items[1].separator);
  EXPECT_TRUE(menu->items[0].items[2].grayed);
  EXPECT_EQ(menu->items[1].command, 53028);

  const AcceleratorTable* keys = r.acceleratorTable(58001);
  ASSERT_NE(keys, nullptr);
  ASSERT_EQ(keys->entries.size(), 4u);
  // The sample writes ctrl+e; the table holds the key name in its standard form.
  EXPECT_EQ(keys->entries[1].key, "Ctrl+E");
  EXPECT_EQ(keys->entries[2].key, "Num0");
  EXPECT_EQ(keys->entries[3].key, "=");
}

TEST(Resources, ErrorsNameTheFileAndTheLine) {
  // A broken text, the line to be blamed and a piece of the message.
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"dialog 1 10 10\n  edit 2 1 1 1\nend\n", 2, "missing height"},
      {"dialog 1 10 10\n  slider 2 1 1 1 1\nend\n", 2, "unknown control kind \"slider\""},
      {"dialog 1 10 10\n  edit 2 1 1 1 1 colour 300 0 0\nend\n", 2, "0..255"},
      {"dialog 1 10 10\n  edit 2 1 1 1 1 state 4\nend\n", 2, "state must be"},
      {"dialog 1 10 10\n  edit 2 1 1 1 1\n  label 2 1 1 1 1\nend\n", 3, "control 2 defined twice"},
      {"\n\ndialog 1 10 10 \"Title\n", 3, "closing quote"},
      {"dialog 1 10 10 \"€ and ☃\"\nend\n", 1, "outside code page 1251"},
      {"dialog 1 10 10\n  edit 2 1 1 1 1\n", 1, "dialog 1 has no end"},
      {"dialog 1 10 10\nend\ndialog 1 10 10\nend\n", 3, "dialog 1 defined twice"},
      {"dialog 1 10 10\n  tab 5 1 1 1 1 pages 7\nend\n", 2, "page 7, which is no dialog"},
      {"menu 5\n  item x \"a\"\nend\n", 2, "command id must be a number"},
      {"accelerators 5\n  Ctrl+Banana 7\nend\n", 2, "unknown key"},
      {"window 5\n", 1, "expected dialog, menu or accelerators"},
  };
  for (const Case& c : cases) {
    Resources r;
    ResourceError error;
    EXPECT_FALSE(parseResources(c.text, "resources/virel32.res", r, error)) << c.text;
    EXPECT_EQ(error.file, "resources/virel32.res");
    EXPECT_EQ(error.line, c.line) << c.text << " -> " << error.text();
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.text();
    // A search from position 0 that must give 0 tests the start of the text: file, line, then the
    // message.
    EXPECT_EQ(error.text().rfind("resources/virel32.res:" + std::to_string(c.line) + ": ", 0), 0u);
  }
}

TEST(Resources, ProgramsFindTheirFileInTheResourceFolder) {
  testing_support::TempDir dir;
  // Sets the variable that resourcePath reads its folder from, for this test.
  testing_support::ScopedEnv resources("ZUNTA_RESOURCE_DIR", dir.path());
  EXPECT_EQ(resourcePath("rudo"), dir.file("rudo.res"));
  // The unnamed stream closes at the end of the statement, so the file is complete before it is
  // loaded.
  std::ofstream(dir.file("rudo.res")) << "dialog 102 100 50 \"Zunta Calculator 2\"\nend\n";
  Resources r;
  ResourceError error;
  EXPECT_TRUE(loadResourceFile(resourcePath("rudo"), r, error)) << error.text();
  EXPECT_FALSE(loadResourceFile(resourcePath("nothere"), r, error));
  // A file that cannot be opened is reported under its full path, like one with a bad line.
  EXPECT_EQ(error.file, dir.file("nothere.res"));
}

}  // namespace
}  // namespace kit
