#include "support/dialog_faults.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "platform/kit/kit.h"
#include "shared/text/field.h"

namespace testing_support {

namespace {

// The whole of a control is seen in its window: no widget it lies in cuts
// it, up to the window dialog's own panel or status line, which the window
// shows whole or scrolls (a tab page's control lies in its page, the tab's
// frame and the form).
bool seenWhole(const QWidget* control, int windowDialog) {
  QRect part = control->rect(), whole = part;
  for (const QWidget* w = control; w->parentWidget() != nullptr; w = w->parentWidget()) {
    if (w->property("kitDialog").toInt() == windowDialog && !w->property("kitField").isValid()) break;
    part = part.translated(w->pos()) & w->parentWidget()->rect();
    whole.translate(w->pos());
  }
  return part == whole;
}

}  // namespace

std::string FaultsOfTheDialog(kit::QtView& qt, int id, const DialogChecks& checks) {
  std::string faults;
  const kit::Dialog* dialog = kit::model().dialog(id);
  std::vector<const QWidget*> inputs;
  // A tab page's fields are reached through the dialog that holds it.
  const int windowDialog = dialog->owner != 0 ? dialog->owner : id;
  for (const kit::Control& c : dialog->controls) {
    QWidget* w = qt.field(windowDialog, c.id);
    if (w == nullptr || !w->isVisible()) continue;
    const bool inside =
        w->geometry().right() < w->parentWidget()->width() && w->geometry().bottom() < w->parentWidget()->height();
    if (w->parentWidget()->rect().contains(w->geometry()) && !seenWhole(w, windowDialog))
      faults += "control " + std::to_string(c.id) + " cut\n";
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
