// ReaderSettings: the per-reader-file settings (one INI file per reader file name, in the
// "Quillvault" folder of the user's configuration folder). The keys, their defaults and their
// order live in one table in ReaderSettings.cpp; they are read and written in that order.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

namespace reader {

struct ReaderSettingsValues {
  bool StatusBar = true;
  int TrackBarPos = 50;
  QRect Bounds{50, 20, 700, 500};  // "Left", "Top", "Width", "Height"
  QFont TabFont;
  QFont TreeFont;
  bool AttachAuto = true;
};

class ReaderSettings {
 public:
  // $XDG_CONFIG_HOME (default ~/.config) + "/Quillvault/" + base name of `readerPath` + ".ini".
  static QString GetIniFileName(const QString& readerPath);

  explicit ReaderSettings(QString fileName) : fileName_(std::move(fileName)) {}
  const QString& fileName() const { return fileName_; }

  // The values in force: read at start, changed by the window while it runs, written at close.
  ReaderSettingsValues values;

  // Reads every key; an absent key keeps the value in `defaults` (the fonts' defaults are the
  // window's current fonts). On a problem (folder cannot be created, file unreadable) the
  // defaults come back and `error` says what went wrong.
  ReaderSettingsValues read(const ReaderSettingsValues& defaults, QString* error = nullptr) const;
  // Writes every key; false with `error` set when the file could not be written.
  bool write(const ReaderSettingsValues& written, QString* error = nullptr) const;

 private:
  QString fileName_;
};

}  // namespace reader
