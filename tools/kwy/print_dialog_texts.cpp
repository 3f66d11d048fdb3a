/*
 * Supplies Bulgarian texts from a fixed table through a QTranslator of its own. Qt asks the
 * translator installed last first, so this one sees each request before those installed earlier. A
 * text found in the table is answered here, and a null string sends Qt on to the next translator.
 */
#include "tools/kwy/print_dialog_texts.h"

#include <QCoreApplication>
#include <QTranslator>
#include <cstring>

namespace kwy {

namespace {

struct Text {
  const char* context;
  const char* english;
  const char* bulgarian;
};

// A row is found only when context and English text both match Qt's source string exactly, so a
// changed comma is enough to lose the translation. A %1 must stay in the Bulgarian text, since the
// caller fills it in. ReportPrintDialog has no Q_OBJECT of its own, so its tr() calls also look up
// the "QPrintDialog" rows.
constexpr Text kTexts[] = {
    {"QPrintSettingsOutput", "Pages", "Страници"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: "
     "3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Страници или поредици от страници, разделени със запетаи; поредицата е два номера с тире между тях. "
     "Например 3,5-7,9 отпечатва страници 3, 5, 6, 7 и 9."},
    {"QPrintSettingsOutput", "Double Sided Printing", "Двустранен печат"},
    {"QPrintSettingsOutput", "Off", "Не"},
    {"QPrintSettingsOutput", "Long side binding", "Обръщане по дългата страна"},
    {"QPrintSettingsOutput", "Short side binding", "Обръщане по късата страна"},
    {"QPrintDialog", "Invalid Pages Definition", "Неправилно зададени страници"},
    {"QPrintDialog",
     "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define ranges and "
     "make sure ranges do not intersect with each other.",
     "\"%1\" не е правилен списък на страници. Разделяйте страниците и поредиците от страници със запетая, "
     "поредицата пишете с тире (например 2 или 1,3-5), и поредиците да не се застъпват."},
    {"QPrintDialog", "Duplex Settings Conflicts", "Противоречиви настройки за двустранен печат"},
    {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?",
     "Настройките за двустранен печат си противоречат. Да ги поправите ли?"},
    {"QPrintPropertiesWidget", "Advanced", "Допълнителни"},
};

class PrintDialogTexts : public QTranslator {
 public:
  // A QTranslator that has loaded no file counts as empty; the table takes the place of that file.
  bool isEmpty() const override { return false; }
  // The disambiguation and the plural number are ignored, as no row depends on them.
  QString translate(const char* context, const char* source, const char*, int) const override {
    if (context == nullptr || source == nullptr) return {};
    for (const Text& t : kTexts)
      if (std::strcmp(t.context, context) == 0 && std::strcmp(t.english, source) == 0)
        return QString::fromUtf8(t.bulgarian);
    return {};
  }
};

}  // namespace

// Needs an existing application object. Qt keeps only the pointer and does not take ownership, so
// the translator is made once and never deleted.
void installPrintDialogTexts() {
  // Lives as long as the application.
  static auto* texts = new PrintDialogTexts;
  QCoreApplication::installTranslator(texts);
}

}  // namespace kwy
