// Colours stored in a book (0x00BBGGRR, system colour 0xFF0000nn, none, default) as Qt colours,
// and the gradient with which a node's background colour fades into the tree's colour.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

#include "notesdata/records/Color.h"

namespace reader {

// An invalid QColor for none and default, and for system colours this window has no
// counterpart for: the caller's own default then applies.
QColor toQColor(notesdata::TColor color);

// MulDiv: a * b / c rounded to the nearest integer (halves away from zero); 0 when c is 0.
int MulDiv(int a, int b, int c);

// Band i (0..255) of the background gradient of a cell `width` wide: its x range relative to
// the left edge and its colour, from `from` at band 0 to exactly `to` at band 255.
struct GradientBand {
  int left;
  int right;
  QColor color;
};
GradientBand gradientBand(int i, int width, const QColor& from, const QColor& to);

// Fills `rect` with the 256 bands, drawn off-screen first and copied in one operation.
void paintGradient(QPainter& painter, const QRect& rect, const QColor& from, const QColor& to);

}  // namespace reader
