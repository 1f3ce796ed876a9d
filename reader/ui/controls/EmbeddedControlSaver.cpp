// Saving an embedded control's data.
#include "reader/ui/controls/EmbeddedControlSaver.h"

#include <QFileDialog>
#include <QObject>
#include <QRegularExpression>
#include <QSaveFile>

#include "reader/ui/main/ErrorReport.h"
#include "richdoc/model/TMyShockwaveFlash.h"
#include "richdoc/model/TOleContainer.h"
#include "richdoc/ole/OleObject.h"

namespace reader {

namespace {
// Every character other than a letter, digit, underscore or hyphen is removed, so "../my obj"
// becomes "myobj". A name that ends up empty takes the fallback.
QString baseName(const richdoc::TControl& control, const char* fallback) {
  QString name = QString::fromStdString(control.Name);
  name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")));  // no paths from the document
  return name.isEmpty() ? QString::fromLatin1(fallback) : name;
}
}  // namespace

// A Flash control yields its stream bytes and an OLE container its loaded data. Any other control
// returns empty data, which saveEmbeddedControlAs treats as nothing to save.
ControlSaveData embeddedControlSaveData(const richdoc::TControl& control) {
  ControlSaveData data;
  if (const auto* flash = dynamic_cast<const richdoc::TMyShockwaveFlash*>(&control)) {
    data.bytes = QByteArray(reinterpret_cast<const char*>(flash->FStream.data()),
                            static_cast<qsizetype>(flash->FStream.size()));
    data.suggestedName = baseName(control, "movie") + QStringLiteral(".swf");
    data.commandCaption = QObject::tr("Save movie as...");
  } else if (const auto* ole = dynamic_cast<const richdoc::TOleContainer*>(&control)) {
    const auto object = richdoc::ole::OleObject::load(ole->Storage, ole->DrawAspect);
    // A damaged storage is still saved whole: the person may have a tool that reads it.
    const std::vector<uint8_t>& bytes = object.valid ? object.saveData : ole->Storage;
    data.bytes =
        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    data.suggestedName = baseName(control, "object") +
                         QString::fromStdString(object.valid ? object.saveSuffix : std::string(".ole"));
    data.commandCaption = QObject::tr("Save object as...");
  }
  return data;
}

bool writeControlData(const ControlSaveData& data, const QString& path, QString* error) {
  QSaveFile file(path);
  // A failed open, a short write and a failed commit all end here. An uncommitted QSaveFile leaves
  // the target file untouched.
  if (!file.open(QIODevice::WriteOnly) || file.write(data.bytes) != data.bytes.size() || !file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

void saveEmbeddedControlAs(QWidget* parent, const richdoc::TControl& control) {
  const ControlSaveData data = embeddedControlSaveData(control);
  // When there are no bytes, no dialog is shown.
  if (data.bytes.isEmpty()) return;
  const QString path = QFileDialog::getSaveFileName(parent, data.commandCaption, data.suggestedName);
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) return;
  QString error;
  if (!writeControlData(data, path, &error)) reportError(QObject::tr("Cannot save %1: %2").arg(path, error));
}

}  // namespace reader
