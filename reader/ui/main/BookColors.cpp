// Book colours and the node background gradient.
#include "reader/ui/main/BookColors.h"

#include <QApplication>
#include <QPalette>
#include <QPixmap>
#include <cstdlib>

namespace reader {
namespace {

// System colour numbers of the window framework that books may store.
QColor systemColor(int number) {
  // Read at each call, so stored system colours follow the current palette.
  const QPalette palette = QApplication::palette();
  switch (number) {
    case 5:  // window
      return palette.color(QPalette::Base);
    case 8:  // window text
      return palette.color(QPalette::Text);
    case 13:  // highlight
      return palette.color(QPalette::Highlight);
    case 14:  // highlight text
      return palette.color(QPalette::HighlightedText);
    case 15:  // button face
      return palette.color(QPalette::Button);
    case 18:  // button text
      return palette.color(QPalette::ButtonText);
    case 24:  // info background
      return palette.color(QPalette::ToolTipBase);
    default:
      // Any other number gives an invalid colour.
      return {};
  }
}

}  // namespace

QColor toQColor(notesdata::TColor color) {
  if (color == notesdata::kClNone || color == notesdata::kClDefault) return {};
  const auto value = static_cast<uint32_t>(color);
  // A high byte of 0xFF marks a system colour numbered by the low byte, e.g. 0xFF00000D gives 13,
  // the highlight colour.
  if ((value & 0xFF000000u) == 0xFF000000u) return systemColor(static_cast<int>(value & 0xFFu));
  if ((value & 0xFF000000u) != 0) return {};
  // The low byte is red, then green, then blue: 0x00336699 gives red 0x99, green 0x66, blue 0x33.
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

int MulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  // A 64-bit product keeps a * b from overflowing int.
  const long long product = static_cast<long long>(a) * b;
  long long quotient = product / c;
  const long long remainder = product % c;
  // Rounds half away from zero: 7*1/2 is 3 remainder 1, and 2*1 >= 2, so 4; -7*1/2 gives -3
  // remainder -1, so -4.
  if (2 * std::llabs(remainder) >= std::llabs(static_cast<long long>(c)))
    quotient += ((product < 0) != (c < 0)) ? -1 : 1;
  return static_cast<int>(quotient);
}

GradientBand gradientBand(int i, int width, const QColor& from, const QColor& to) {
  // Band i gets c0 + i*(c1 - c0)/255, so band 0 is exactly `from` and band 255 exactly `to`.
  auto channel = [i](int c0, int c1) { return c0 + MulDiv(i, c1 - c0, 255); };
  // For width 100, band 0 spans 0 to MulDiv(1,100,256) = 0 and is empty, while band 1 spans 0 to
  // 1; narrow cells therefore have empty bands, which paintGradient skips.
  return {MulDiv(i, width, 256), MulDiv(i + 1, width, 256),
          QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                 channel(from.blue(), to.blue()))};
}

void paintGradient(QPainter& painter, const QRect& rect, const QColor& from, const QColor& to) {
  if (rect.isEmpty()) return;
  // Bands are drawn at x relative to 0 in a pixmap the size of `rect`.
  QPixmap bands(rect.size());
  QPainter off(&bands);
  for (int i = 0; i < 256; ++i) {
    const GradientBand band = gradientBand(i, rect.width(), from, to);
    if (band.right > band.left) off.fillRect(band.left, 0, band.right - band.left, rect.height(), band.color);
  }
  // The off-screen painter must end before its pixmap is drawn.
  off.end();
  painter.drawPixmap(rect.topLeft(), bands);
}

}  // namespace reader
