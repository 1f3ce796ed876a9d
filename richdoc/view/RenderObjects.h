// The objects the adapter places in the QTextDocument as single object characters: pictures
// (decoded lazily at display size, animated GIFs played), list markers, and framed placeholders
// (metafiles, controls, bullets, broken pictures). The handler draws them for Qt's layout.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QMovie>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QTextObjectInterface>
#include <functional>
#include <memory>
#include <vector>

#include "richdoc/model/TGraphic.h"

namespace richdoc {
class TControl;
}

namespace richdoc::view {

// QTextFormat object type and property of our objects.
constexpr int kRenderObjectType = QTextFormat::UserObject + 1;
constexpr int kRenderObjectIndex = QTextFormat::UserProperty + 1;

enum class RenderObjectKind {
  kPicture,      // a decodable picture, drawn at `size`
  kPlaceholder,  // a framed box with `label` (metafiles, controls, image-list bullets)
  kBroken,       // the broken-picture mark
  kMarker,       // list marker text (or picture) drawn left-aligned in `size`
};

struct RenderObject {
  RenderObjectKind kind = RenderObjectKind::kPlaceholder;
  QSizeF size;        // content size in pixels, without the outer spacing
  qreal spacing = 0;  // space around the content (the item's Spacing)
  std::shared_ptr<const TGraphic> graphic;
  std::shared_ptr<const TControl> control;  // embedded controls: drawn by the control painter
  QString label;
  QFont font;
  QColor color;
  QColor background;
  QColor border;
  qreal borderWidth = 0;
  // Run-time state of pictures.
  bool decoded = false;
  QImage image;
  std::unique_ptr<QByteArray> movieBytes;
  std::unique_ptr<QBuffer> movieBuffer;
  std::unique_ptr<QMovie> movie;
};

using RenderObjects = std::vector<std::unique_ptr<RenderObject>>;

class RenderObjectHandler : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  explicit RenderObjectHandler(std::shared_ptr<RenderObjects> objects, QObject* parent = nullptr)
      : QObject(parent), objects_(std::move(objects)) {}

  QSizeF intrinsicSize(QTextDocument* document, int positionInDocument, const QTextFormat& format) override;
  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int positionInDocument,
                  const QTextFormat& format) override;

  // Starts animated pictures; `frameChanged` is called on every new frame.
  void startAnimations(const std::function<void()>& frameChanged);

 private:
  RenderObject* objectFor(const QTextFormat& format) const;

  std::shared_ptr<RenderObjects> objects_;
};

// Draws an embedded control into `rect` (content area, without spacing). The application sets
// it once at start (it knows the control classes); without one, controls are framed boxes with
// their class name. Used on screen, in print copies and in rendered pictures alike.
using ControlPainter = std::function<void(QPainter& painter, const QRectF& rect,
                                          const std::shared_ptr<const TControl>& control)>;
void SetControlPainter(ControlPainter painter);

// Draws the broken-picture mark into `rect` (also used for pictures the decoder refuses).
void drawBrokenPicture(QPainter& painter, const QRectF& rect);

}  // namespace richdoc::view
