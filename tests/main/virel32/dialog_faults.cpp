/*
 * Checks a shown dialog by the geometry Qt has laid out and returns the faults as text. One pass
 * over the model's controls measures the labels and gathers the input widgets. A second pass then
 * compares each pair of these once.
 */
#include "dialog_faults.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>
#include <vector>

#include "platform/kit/kit.h"
#include "shared/text/field.h"

namespace virel32_test {

std::string FaultsOfTheDialog(kit::QtView& qt, int id) {
  std::string faults;
  const kit::Dialog* dialog = kit::model().dialog(id);
  std::vector<const QWidget*> inputs;
  for (const kit::Control& c : dialog->controls) {
    QWidget* w = qt.field(id, c.id);
    if (w == nullptr || !w->isVisible()) continue;
    // A field reaching past its parent's right or bottom edge is left out of the overlap check.
    // Group boxes are too, since they surround other fields.
    const bool inside =
        w->geometry().right() < w->parentWidget()->width() && w->geometry().bottom() < w->parentWidget()->height();
    if (c.kind == kit::ControlKind::Label) {
      const auto* label = static_cast<const QLabel*>(w);
      // Each line of a label is measured alone, without its trailing blanks; '\r' separates lines.
      for (const QString& line : kit::fromKit(std::string(text::trimRight(c.text))).split('\r')) {
        if (QFontMetrics(label->font()).horizontalAdvance(line) > label->contentsRect().width())
          faults += "label " + std::to_string(c.id) + " cut: \"" + line.toStdString() + "\"\n";
      }
    } else if (inside && c.kind != kit::ControlKind::GroupBox) {
      inputs.push_back(w);
    }
  }
  for (std::size_t i = 0; i < inputs.size(); ++i)
    for (std::size_t j = i + 1; j < inputs.size(); ++j)
      if (inputs[i]->geometry().intersects(inputs[j]->geometry()))
        faults += "fields " + inputs[i]->property("kitField").toString().toStdString() + " and " +
                  inputs[j]->property("kitField").toString().toStdString() + " overlap\n";
  return faults;
}

}  // namespace virel32_test
