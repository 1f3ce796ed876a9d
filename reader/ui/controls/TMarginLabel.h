// TMarginLabel: a label whose caption sits inside inner margins (4 pixels on each side by
// default), with an etched edge drawn on chosen sides; the search panel uses it, with the
// bottom side only, as a section caption with a line under it.
#pragma once

#include <QMargins>
#include <QWidget>

namespace reader {

class TMarginLabel : public QWidget {
  Q_OBJECT
 public:
  enum BorderFlag { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8, kAll = 15 };

  explicit TMarginLabel(const QString& caption = {}, QWidget* parent = nullptr);

  QString caption() const { return caption_; }
  void setCaption(const QString& caption);
  QMargins margins() const { return margins_; }
  void setMargins(const QMargins& margins);
  int borderFlags() const { return borderFlags_; }
  void setBorderFlags(int flags);
  Qt::Alignment alignment() const { return alignment_; }
  void setAlignment(Qt::Alignment alignment);
  // The search panel's look: etched edge on the bottom side, bold 9-point font.
  void useSectionCaptionLook();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  QMargins margins_{4, 4, 4, 4};
  int borderFlags_ = kAll;
  Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};

}  // namespace reader
