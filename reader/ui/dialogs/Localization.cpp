// Caption localisation (inactive without a language table).
#include "reader/ui/dialogs/Localization.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace reader {
namespace {

// The table lives in a function-local static that owns it until setLanguageTable replaces it; it
// is null until then.
std::unique_ptr<LanguageTableSource>& table() {
  static std::unique_ptr<LanguageTableSource> loaded;
  return loaded;
}

QString textOf(QWidget& widget) {
  // textOf reads a line edit's text, but setTextOf never writes one, and LocalizeControls skips
  // line edits, so text typed by the user is kept.
  if (auto* button = qobject_cast<QAbstractButton*>(&widget)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(&widget)) return label->text();
  if (auto* group = qobject_cast<QGroupBox*>(&widget)) return group->title();
  if (auto* edit = qobject_cast<QLineEdit*>(&widget)) return edit->text();
  return {};
}

void setTextOf(QWidget& widget, const QString& text) {
  if (auto* button = qobject_cast<QAbstractButton*>(&widget)) button->setText(text);
  if (auto* label = qobject_cast<QLabel*>(&widget)) label->setText(text);
  if (auto* group = qobject_cast<QGroupBox*>(&widget)) group->setTitle(text);
}

}  // namespace

LanguageTableSource* LanguageTable() { return table().get(); }
void setLanguageTable(std::unique_ptr<LanguageTableSource> loaded) { table() = std::move(loaded); }

void LocalizeFont(QWidget& form) {
  LanguageTableSource* source = LanguageTable();
  if (!source) return;
  QFont font = form.font();
  font.setFamily(source->readString("Common", "FontName", font.family()));
  const int size = source->readInteger("Common", "FontSize", font.pointSize());
  // A table size of zero or below keeps the form's current point size.
  if (size > 0) font.setPointSize(size);
  form.setFont(font);  // the character set has no counterpart: Qt fonts cover Unicode
}

void LocalizeControls(const QString& section, QWidget& control) {
  LanguageTableSource* source = LanguageTable();
  if (!source) return;
  // Only direct children are taken here and the recursion below handles deeper ones, so each
  // widget is visited once. Widgets without an object name keep their text, but their children are
  // still visited.
  for (QWidget* child : control.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!child->objectName().isEmpty() && !qobject_cast<QLineEdit*>(child))
      setTextOf(*child, source->readString(section, child->objectName(), textOf(*child)));
    if (!child->children().isEmpty()) LocalizeControls(section, *child);
  }
}

QString GetLocalizedString(const QString& key, const QString& fallback, const QString& section) {
  LanguageTableSource* source = LanguageTable();
  return source ? source->readString(section, key, fallback) : fallback;
}

// Without a table the function returns before touching anything, so the font, the OK/Cancel texts,
// the title and the children all keep their built-in texts.
void LocalizeDialog(QWidget& form, const QString& section, bool okCancel) {
  if (!LanguageTable()) return;
  LocalizeFont(form);
  if (okCancel) {
    // findChild searches the whole tree by object name. The OK and Cancel texts come from section
    // "Strings", but an entry for btnOK or btnCancel in the form's own section overrides them
    // later in LocalizeControls.
    if (auto* ok = form.findChild<QAbstractButton*>("btnOK"))
      ok->setText(GetLocalizedString("strOK", ok->text(), "Strings"));
    if (auto* cancel = form.findChild<QAbstractButton*>("btnCancel"))
      cancel->setText(GetLocalizedString("strCancel", cancel->text(), "Strings"));
  }
  // The title comes from key "Caption" of the form's section.
  form.setWindowTitle(LanguageTable()->readString(section, "Caption", form.windowTitle()));
  LocalizeControls(section, form);
}

}  // namespace reader
