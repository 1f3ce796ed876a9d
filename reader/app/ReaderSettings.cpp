// The settings file: its keys, defaults and order in one table.
#include "reader/app/ReaderSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <functional>

#include "reader/app/FontStyle.h"

namespace reader {
namespace {

// One key: where it lives and how it moves between the file and the values.
struct SettingKey {
  // Section and key are joined as "section/key", which QSettings in INI form stores as the key
  // under [section].
  const char* section;
  const char* key;
  // get gives the value to store; set applies a stored value and keeps the current field when the
  // text does not parse.
  std::function<QVariant(const ReaderSettingsValues&)> get;
  std::function<void(ReaderSettingsValues&, const QVariant&)> set;
};

// Whitespace is trimmed: " 42 " gives 42, while "abc" or "" give the fallback.
int toInt(const QVariant& value, int fallback) {
  bool ok = false;
  const int parsed = value.toString().trimmed().toInt(&ok);
  return ok ? parsed : fallback;
}

// The match ignores case; "yes" or "2" keep the fallback.
bool toBool(const QVariant& value, bool fallback) {
  const QString text = value.toString().trimmed().toLower();
  if (text == "1" || text == "true") return true;
  if (text == "0" || text == "false") return false;
  return fallback;
}

const std::vector<SettingKey>& keyTable() {
  // The table is built once, on first use, and its order is the order of reading and writing; Left
  // and Top move the rectangle without resizing it, so only Width and Height decide the size.
  static const std::vector<SettingKey> table{
      {"View", "StatusBar", [](const auto& v) { return v.StatusBar ? 1 : 0; },
       [](auto& v, const QVariant& x) { v.StatusBar = toBool(x, v.StatusBar); }},
      {"View", "TrackBarPos", [](const auto& v) { return v.TrackBarPos; },
       [](auto& v, const QVariant& x) { v.TrackBarPos = toInt(x, v.TrackBarPos); }},
      {"ui", "Left", [](const auto& v) { return v.Bounds.left(); },
       [](auto& v, const QVariant& x) { v.Bounds.moveLeft(toInt(x, v.Bounds.left())); }},
      {"ui", "Top", [](const auto& v) { return v.Bounds.top(); },
       [](auto& v, const QVariant& x) { v.Bounds.moveTop(toInt(x, v.Bounds.top())); }},
      {"ui", "Height", [](const auto& v) { return v.Bounds.height(); },
       [](auto& v, const QVariant& x) { v.Bounds.setHeight(toInt(x, v.Bounds.height())); }},
      {"ui", "Width", [](const auto& v) { return v.Bounds.width(); },
       [](auto& v, const QVariant& x) { v.Bounds.setWidth(toInt(x, v.Bounds.width())); }},
      {"ui", "TabFontSize", [](const auto& v) { return v.TabFont.pointSize(); },
       [](auto& v, const QVariant& x) {
         // Zero, negative or unparsable sizes keep the font's size; a font sized in pixels reports
         // pointSize -1, which is written and then ignored on the next read.
         const int size = toInt(x, v.TabFont.pointSize());
         if (size > 0) v.TabFont.setPointSize(size);
       }},
      {"ui", "TabFontStyle", [](const auto& v) { return FontStyleToInt(v.TabFont); },
       [](auto& v, const QVariant& x) { IntToFontStyle(toInt(x, FontStyleToInt(v.TabFont)), v.TabFont); }},
      {"ui", "TabFontName", [](const auto& v) { return v.TabFont.family(); },
       [](auto& v, const QVariant& x) {
         // An empty name keeps the current family.
         if (!x.toString().isEmpty()) v.TabFont.setFamily(x.toString());
       }},
      {"ui", "TreeFontSize", [](const auto& v) { return v.TreeFont.pointSize(); },
       [](auto& v, const QVariant& x) {
         const int size = toInt(x, v.TreeFont.pointSize());
         if (size > 0) v.TreeFont.setPointSize(size);
       }},
      {"ui", "TreeFontStyle", [](const auto& v) { return FontStyleToInt(v.TreeFont); },
       [](auto& v, const QVariant& x) { IntToFontStyle(toInt(x, FontStyleToInt(v.TreeFont)), v.TreeFont); }},
      {"ui", "TreeFontName", [](const auto& v) { return v.TreeFont.family(); },
       [](auto& v, const QVariant& x) {
         if (!x.toString().isEmpty()) v.TreeFont.setFamily(x.toString());
       }},
      {"ui", "AttachAuto", [](const auto& v) { return v.AttachAuto ? 1 : 0; },
       [](auto& v, const QVariant& x) { v.AttachAuto = toBool(x, v.AttachAuto); }},
  };
  return table;
}

// An empty or relative XDG_CONFIG_HOME is ignored in favour of ~/.config.
QString configFolder() {
  const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
  if (!xdg.isEmpty() && QDir::isAbsolutePath(QString::fromLocal8Bit(xdg))) return QString::fromLocal8Bit(xdg);
  return QDir::homePath() + "/.config";
}

QString keyPath(const SettingKey& key) { return QString::fromLatin1(key.section) + '/' + key.key; }

}  // namespace

// completeBaseName drops only the last suffix: "/opt/q/reader.bin" gives "reader.ini" and
// "my.reader.bin" gives "my.reader.ini".
QString ReaderSettings::GetIniFileName(const QString& readerPath) {
  return configFolder() + "/Quillvault/" + QFileInfo(readerPath).completeBaseName() + ".ini";
}

ReaderSettingsValues ReaderSettings::read(const ReaderSettingsValues& defaults, QString* error) const {
  ReaderSettingsValues result = defaults;
  const QFileInfo info(fileName_);
  // Reading creates the folder as well; when that fails, the defaults come back untouched.
  if (!QDir().mkpath(info.absolutePath())) {
    if (error) *error = QObject::tr("Cannot create the settings folder %1.").arg(info.absolutePath());
    return result;
  }
  // A missing file is not an error: QSettings then finds no keys and every default stays.
  if (info.exists() && !info.isReadable()) {
    if (error) *error = QObject::tr("Cannot read the settings file %1.").arg(fileName_);
    return result;
  }
  QSettings file(fileName_, QSettings::IniFormat);
  if (file.status() != QSettings::NoError) {
    if (error) *error = QObject::tr("Cannot read the settings file %1.").arg(fileName_);
    return result;
  }
  for (const SettingKey& key : keyTable()) {
    const QVariant stored = file.value(keyPath(key));
    // Only keys present in the file are applied, so a partly written file mixes stored values with
    // defaults.
    if (stored.isValid()) key.set(result, stored);
  }
  return result;
}

bool ReaderSettings::write(const ReaderSettingsValues& written, QString* error) const {
  // The folder result is not checked here; a failure shows up in the status after sync.
  QDir().mkpath(QFileInfo(fileName_).absolutePath());
  QSettings file(fileName_, QSettings::IniFormat);
  // Every key is written each time, replacing any stored value.
  for (const SettingKey& key : keyTable()) file.setValue(keyPath(key), key.get(written));
  // sync forces the write now, so status reports its outcome instead of leaving the write to
  // destruction.
  file.sync();
  if (file.status() != QSettings::NoError) {
    if (error) *error = QObject::tr("Cannot write the settings file %1.").arg(fileName_);
    return false;
  }
  return true;
}

}  // namespace reader
