// Caption localisation of the dialogs. A language table may supply texts by section and key;
// this reader never loads one, so every lookup gives its default and the dialogs keep their
// built-in English texts.
#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace reader {

// The interface of a language table (that of an INI file).
class LanguageTableSource {
 public:
  virtual ~LanguageTableSource() = default;
  virtual QString readString(const QString& section, const QString& key, const QString& fallback) const = 0;
  virtual int readInteger(const QString& section, const QString& key, int fallback) const = 0;
};

// The loaded table, if any (none in this reader; tests may set one).
LanguageTableSource* LanguageTable();
void setLanguageTable(std::unique_ptr<LanguageTableSource> table);

// Font name, size and character set of a form from section "Common".
void LocalizeFont(QWidget& form);
// Every child's text from the entry named after the child (its object name) in `section`,
// recursively.
void LocalizeControls(const QString& section, QWidget& control);
QString GetLocalizedString(const QString& key, const QString& fallback, const QString& section);
// The three steps each dialog runs when it is created: font, OK/Cancel texts (when
// `okCancel`), caption from its section, children.
void LocalizeDialog(QWidget& form, const QString& section, bool okCancel);

}  // namespace reader
