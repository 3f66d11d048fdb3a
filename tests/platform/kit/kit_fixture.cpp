/*
 * Holds the resource text that the window tests run on and wraps each test in a running kit.
 * Before a test the text is parsed, the scripted view is installed and the kit is started with the
 * parsed resources; afterwards the view is taken out. The tests address controls by number, so the
 * numbers in the text and the constants in the header must agree.
 */
#include "kit_fixture.h"

namespace kit {

// Some tests rest on the positions: buttons 1 and 2 of dialog 58050 start at y 600 and 620,
// outside its height of 303, and edit 58225 at y 210 lies below the tab's height of 200.
const char* const kFixtureResources = R"(
dialog 101 300 200 "Главен панел"
  button 2 10 10 60 14 "Exit"
  button 53051 10 30 60 14 "Bases" default
  edit 110 10 50 60 12
end

dialog 58050 422 303 "Заплати"
  edit 58294 10 10 40 10 max 10
  edit 58295 10 20 40 10
  edit 58296 10 30 40 10 state 2
  edit 58297 10 40 40 10 state 0
  label 56014 10 290 200 10
  button 8 10 270 40 14 "Exit"
  button 58072 60 270 40 14 "F2-Следващ"
  button 1 600 600 10 10 "OK"
  button 2 600 620 10 10 "Cancel"
end

dialog 51060 248 80 "Ами сега !"
  label 52260 10 10 120 10 "Познай паролата за настройки"
  password 52263 140 10 60 12 max 6 lower
  button 1 10 60 40 14 "OK" default
  button 2 60 60 40 14 "Cancel"
end

dialog 51020 200 150 "Choose"
  list 52200 10 10 100 100
  button 1 120 10 40 14 "OK"
  button 2 120 30 40 14 "Cancel"
end

dialog 58100 400 300 "Fish"
  list 51201 10 10 100 100 item "one" item "two" item "three"
  combo 58062 120 10 100 60 item "method 0" item "method 1"
  checkbox 58063 120 30 100 10 "keep"
  radio 58131 120 50 100 10 "advance" first
  radio 58132 120 60 100 10 "net pay" checked
  grid 58110 10 120 300 100 rows 3 column "Bank" 24 column "Code" 4
  progress 1004 10 240 100 8
end

dialog 58060 423 288 "Осигуряване"
  tab 58053 5 20 400 200 pages 58051 58052
  button 8 10 250 40 14 "Exit"
end
dialog 58051 400 200 "С.Осигуряване"
  edit 58201 10 10 40 10
  edit 58202 10 20 40 10
  edit 58225 10 210 40 10
end
dialog 58052 400 200 "З.Осигуряване"
  edit 58253 10 10 40 10
end

dialog 58070 300 200 "Two pages, one field number"
  tab 58073 5 20 280 150 pages 58071 58072
end
dialog 58071 280 150 "First"
  edit 58271 10 10 40 10
end
dialog 58072 280 150 "Second"
  edit 58272 10 10 40 10
  edit 58271 10 20 40 10
end

menu 58001
  popup "ЗАПЛАТИ"
    item 58017 "Предишен запис" key "F7"
    item 58014 "Неактивен" key "F4"
    item 58002 "И З Х О Д" key "End or Ctrl+E"
  end
end

accelerators 58001
  F7 58017
  F4 58014
  End 58002
  Ctrl+E 58002
end
)";

void KitTest::SetUp() {
  Resources resources;
  ResourceError error;
  // A fatal failure in SetUp makes googletest skip the test body.
  ASSERT_TRUE(parseResources(kFixtureResources, "fixture.res", resources, error)) << error.text();
  installView(&view);
  start(std::move(resources));
}

// The kit was given the address of a member, which dies with the fixture right after this.
void KitTest::TearDown() { installView(nullptr); }

}  // namespace kit
