// How the reader draws embedded controls, on screen and on paper: an OLE object as its cached
// presentation picture (a DIB; a metafile is drawn as a framed placeholder) laid out by the
// container's size mode, or as an icon with its class name and size when it has none; a Flash
// movie as a placeholder with the movie's size. Nothing is ever run or played.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <memory>

#include "richdoc/ole/OleObject.h"

class QPainter;

namespace richdoc {
class TControl;
class TOleContainer;
class TMyShockwaveFlash;
}  // namespace richdoc

namespace reader {

// What an OLE container shows, read once from its storage.
struct OleLook {
  richdoc::ole::OleObject object;
  QImage picture;  // the decoded DIB presentation; null when there is none

  static std::shared_ptr<const OleLook> read(const richdoc::TOleContainer& ole);
};

// Draws `control` into `rect`. OLE containers use `look` when given (it is read when not).
void paintEmbeddedControl(QPainter& painter, const QRectF& rect, const richdoc::TControl& control,
                          const OleLook* look = nullptr);

// The text shown for an OLE object without a picture or for a movie: "Package\n121 x 121".
QString embeddedControlCaption(const richdoc::TControl& control, const OleLook* look);

}  // namespace reader
