// The adapter's non-text items: pictures, markers, bullets, controls and breaks. Each takes one
// object character (breaks: an empty block the decoration painter draws on).
#include <QFontMetricsF>
#include <QTextBlock>

#include "richdoc/model/TRVBreakItemInfo.h"
#include "richdoc/model/TRVBulletItemInfo.h"
#include "richdoc/model/TRVControlItemInfo.h"
#include "richdoc/model/TRVGraphicItemInfo.h"
#include "richdoc/model/TRVMarkerItemInfo.h"
#include "richdoc/view/DocumentAdapter.h"
#include "richdoc/view/PictureImage.h"
#include "richdoc/view/ViewUnits.h"

namespace richdoc::view {

namespace {

// Middle and absolute middle both map to AlignMiddle. Every other value, including the plain top
// and bottom ones, sits on the baseline.
QTextCharFormat::VerticalAlignment verticalAlignment(TRVVAlign align) {
  switch (align) {
    case TRVVAlign::rvvaMiddle:
    case TRVVAlign::rvvaAbsMiddle:
      return QTextCharFormat::AlignMiddle;
    case TRVVAlign::rvvaAbsTop:
      return QTextCharFormat::AlignTop;
    case TRVVAlign::rvvaAbsBottom:
      return QTextCharFormat::AlignBottom;
    default:
      return QTextCharFormat::AlignBaseline;
  }
}

// The size a picture is shown at: its ImageWidth/ImageHeight, else natural size, one side
// scaled from the other when only one is given.
QSizeF pictureSize(const TRVGraphicItemInfo& picture, QSize natural, const TextFormats& formats) {
  double width = formats.toPixels(picture.ImageWidth);
  double height = formats.toPixels(picture.ImageHeight);
  // The natural size falls back first to the graphic's stored Width/Height, then to 32×32. A
  // broken picture therefore still gets a box.
  if (natural.isEmpty())
    natural = QSize(picture.Image ? picture.Image->Width : 0, picture.Image ? picture.Image->Height : 0);
  if (natural.isEmpty()) natural = QSize(32, 32);
  if (width <= 0 && height <= 0) {
    width = natural.width();
    height = natural.height();
  } else if (width <= 0) {
    // Only the height is given, so the width follows the natural aspect ratio: height 50 with a
    // natural size of 200×100 gives a width of 100.
    width = height * natural.width() / std::max(1, natural.height());
  } else if (height <= 0) {
    height = width * natural.height() / std::max(1, natural.width());
  }
  // Sizes are rounded to the nearest pixel and then limited by clampDisplaySize.
  return QSizeF(clampDisplaySize(QSize(int(width + 0.5), int(height + 0.5))));
}

// Label for placeholders: a control's class name, "control" when it holds no control, and "bullet"
// for every other item that reaches here.
QString className(const TCustomRVItemInfo& item) {
  if (item.StyleNo == kind::kControl) {
    const auto& control = static_cast<const TRVControlItemInfo&>(item);
    if (control.Control) return QString::fromStdString(control.Control->ClassName);
    return QStringLiteral("control");
  }
  return QStringLiteral("bullet");
}

}  // namespace

void DocumentAdapter::addObject(const IndexedItem& entry, QTextCursor& cursor) {
  TCustomRVItemInfo& item = *entry.item;
  auto object = std::make_unique<RenderObject>();
  // Objects take the paragraph's resolved default text format, so their character format matches
  // the surrounding text of that paragraph.
  QTextCharFormat format = textFormatFor(item, resolvedStyle(kDefaultTextStyleNo, item.ParaNo));
  // Rectangle items also carry spacing, colours, a border and their own vertical alignment.
  if (auto* rect = dynamic_cast<TRVRectItemInfo*>(&item)) {
    object->spacing = std::max(0.0, formats_.toPixels(rect->Spacing));
    object->background = toQColor(rect->BackgroundColor);
    object->border = toQColor(rect->BorderColor);
    object->borderWidth = formats_.toPixels(rect->BorderWidth);
    format.setVerticalAlignment(verticalAlignment(rect->VAlign));
  }
  const auto* nonText = dynamic_cast<const TRVNonTextItemInfo*>(&item);
  const bool hidden = nonText && nonText->Hidden;

  switch (item.StyleNo) {
    case kind::kPicture:
    case kind::kHotPicture: {
      auto& picture = static_cast<TRVGraphicItemInfo&>(item);
      object->graphic = picture.Image;
      // A missing or invalid image shows as a broken box, sized from ImageWidth/ImageHeight or the
      // fallbacks.
      if (!picture.Image || picture.Image->Invalid) {
        object->kind = RenderObjectKind::kBroken;
        object->size = pictureSize(picture, QSize(), formats_);
      } else if (isMetafile(*picture.Image)) {
        object->kind = RenderObjectKind::kPlaceholder;
        object->label = QStringLiteral("metafile");
        object->size = pictureSize(picture, QSize(picture.Image->Width, picture.Image->Height), formats_);
      } else {
        const QSize natural = naturalPictureSize(*picture.Image);
        // A picture whose size the reader cannot determine is also shown as broken.
        object->kind = natural.isEmpty() ? RenderObjectKind::kBroken : RenderObjectKind::kPicture;
        object->size = pictureSize(picture, natural, formats_);
      }
      break;
    }
    case kind::kListMarker: {
      auto& marker = static_cast<TRVMarkerItemInfo&>(item);
      object->kind = RenderObjectKind::kMarker;
      object->label = QString::fromStdU16String(marker.DisplayString);
      const TRVListLevel* level = nullptr;
      // The list level is used only when ListNo indexes a list style. The level number is clamped
      // to the existing levels, at most 64: Level 9 in a 3-level list uses index 2.
      if (marker.ListNo >= 0 && size_t(marker.ListNo) < style_.ListStyles.size()) {
        const auto& levels = style_.ListStyles[size_t(marker.ListNo)].Levels;
        if (!levels.empty())
          level =
              &levels[size_t(std::clamp(marker.Level, 0, int32_t(std::min<size_t>(levels.size(), 64)) - 1))];
      }
      QFont font(QStringLiteral("Arial"));
      double leftIndent = 0, markerIndent = 0;
      if (level) {
        font = QFont(QString::fromStdString(level->Font.Name));
        // The marker font size is clamped to 1–400 points.
        font.setPointSizeF(std::clamp(level->Font.sizeInPoints(kViewPpi), 1, 400));
        font.setBold(level->Font.Style.has(TFontStyle::fsBold));
        font.setItalic(level->Font.Style.has(TFontStyle::fsItalic));
        object->color = toQColor(level->Font.Color);
        if (level->ListType == TRVListType::rvlstPicture && level->Picture && !level->Picture->empty())
          object->graphic = std::make_shared<TGraphic>(*level->Picture);
        leftIndent = formats_.toPixels(level->LeftIndent);
        markerIndent = formats_.toPixels(level->MarkerIndent);
        // The paragraph of a list item is indented by its level.
        QTextBlockFormat block = cursor.blockFormat();
        block.setLeftMargin(block.leftMargin() + markerIndent);
        block.setTextIndent(0);
        cursor.setBlockFormat(block);
      }
      object->font = font;
      QFontMetricsF metrics(font);
      // A picture marker is a square as wide as the font height; a text marker is as wide as its
      // label.
      const double textWidth = object->graphic ? metrics.height() : metrics.horizontalAdvance(object->label);
      // The object stands on the baseline: its height is the marker font's ascent, and the text
      // is drawn with its baseline at the object's bottom.
      object->size = QSizeF(std::max(textWidth + metrics.averageCharWidth(), leftIndent - markerIndent),
                            object->graphic ? metrics.height() : metrics.ascent());
      object->spacing = 0;
      break;
    }
    default:
      object->kind = RenderObjectKind::kPlaceholder;
      object->label = className(item);
      if (item.StyleNo == kind::kControl) {
        const auto& control = static_cast<const TRVControlItemInfo&>(item);
        object->control = control.Control;
        int width = control.Control ? control.Control->Width : 0;
        int height = control.Control ? control.Control->Height : 0;
        // Controls without a positive width or height default to 100 or 60 respectively, and are
        // then clamped like pictures.
        object->size = QSizeF(clampDisplaySize(QSize(width > 0 ? width : 100, height > 0 ? height : 60)));
      } else {
        object->size = QSizeF(16, 16);
      }
      break;
  }
  const int position = cursor.position();
  if (hidden) {
    // A hidden object maps its one model position to no document character, and no render object
    // is stored for it.
    out_.positions.add(entry.start, 1, position, 0);
    return;
  }
  format.setObjectType(kRenderObjectType);
  // Links the character to its render object and to its entry; the entry number is the entry's
  // offset inside index_, so `entry` must be an element of index_.
  format.setProperty(kRenderObjectIndex, int(out_.objects->size()));
  format.setProperty(kEntryProperty, int(&entry - &index_[0]));
  out_.objects->push_back(std::move(object));
  cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
  // A visible object is one model position mapped to one object replacement character.
  out_.positions.add(entry.start, 1, position, 1);
}

void DocumentAdapter::addBreak(const IndexedItem& entry, QTextCursor& cursor) {
  const auto& line = static_cast<const TRVBreakItemInfo&>(*entry.item);
  BreakDecoration decoration;
  // The break occupies the cursor's current block; compute finds its rectangle again by this
  // position.
  decoration.blockPosition = cursor.block().position();
  decoration.color = toQColor(line.Color);
  if (!decoration.color.isValid()) decoration.color = QColor(Qt::black);
  decoration.style = line.Style;
  // The line width is clamped to 1–100 pixels.
  decoration.width = std::clamp(formats_.toPixels(line.LineWidth), 1.0, 100.0);
  QTextBlockFormat block = cursor.blockFormat();
  block.setProperty(kBreakProperty, int(out_.breaks.size()));
  // The block's height is fixed at the line width plus 10: a 3-pixel break gets a 13-pixel block.
  block.setLineHeight(decoration.width + 10, QTextBlockFormat::FixedHeight);
  cursor.setBlockFormat(block);
  out_.breaks.push_back(decoration);
  // The break inserts no characters itself, so its model position maps to zero document
  // characters.
  out_.positions.add(entry.start, 1, cursor.position(), 0);
}

}  // namespace richdoc::view
