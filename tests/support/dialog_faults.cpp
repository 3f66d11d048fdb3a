#include "support/dialog_faults.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "platform/kit/kit.h"
#include "shared/text/field.h"

namespace testing_support {

std::string FaultsOfTheDialog(kit::QtView& qt, int id, const DialogChecks& checks) {
  std::string faults;
  const kit::Dialog* dialog = kit::model().dialog(id);
  std::vector<const QWidget*> inputs;
  for (const kit::Control& c : dialog->controls) {
    QWidget* w = qt.field(id, c.id);
    if (w == nullptr || !w->isVisible()) continue;
    const bool inside =
        w->geometry().right() < w->parentWidget()->width() && w->geometry().bottom() < w->parentWidget()->height();
    if (c.kind == kit::ControlKind::Label) {
      if (checks.labelsInsideOnly && !inside) continue;
      const auto* label = static_cast<const QLabel*>(w);
      const QString text = kit::fromKit(std::string(text::trimRight(c.text)));
      for (const QString& line : checks.labelLines ? text.split('\r') : QStringList{text}) {
        if (QFontMetrics(label->font()).horizontalAdvance(line) > label->contentsRect().width())
          faults += "label " + std::to_string(c.id) + " cut: \"" + line.toStdString() + "\"\n";
      }
    } else if (inside && checks.mustNotOverlap(c.kind)) {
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

}  // namespace testing_support
