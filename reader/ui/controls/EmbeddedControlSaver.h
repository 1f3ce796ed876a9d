// "Save object as..." and "Save movie as...": what an embedded control writes and the file
// name offered for it. An OLE object writes its native data (the "\1Ole10Native" payload) or,
// without one, its whole storage; a Flash movie writes its movie bytes. Files are written
// atomically (QSaveFile): a failed save leaves an existing file as it was.
#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

namespace richdoc {
class TControl;
}

namespace reader {

struct ControlSaveData {
  QByteArray bytes;        // empty: nothing to save (a movie played from an address)
  QString suggestedName;   // "OleContainer1.bin", "MyShockwaveFlash1.swf"
  QString commandCaption;  // "Save object as..." or "Save movie as..."
};

ControlSaveData embeddedControlSaveData(const richdoc::TControl& control);

// Writes `data` to `path`; false with the reason in `error`.
bool writeControlData(const ControlSaveData& data, const QString& path, QString* error);

// Asks for a file name (save dialog) and writes; errors are reported in a message box.
void saveEmbeddedControlAs(QWidget* parent, const richdoc::TControl& control);

}  // namespace reader
