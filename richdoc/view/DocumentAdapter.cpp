// The walk mirrors LinearIndex item for item, so every item's linear position is at hand when
// its characters go into the QTextDocument; each one adds exactly one mapping segment.
#include "richdoc/view/DocumentAdapter.h"

#include <QTextBlock>

#include "richdoc/model/DocumentText.h"
#include "richdoc/model/TCustomRVNoteItemInfo.h"
#include "richdoc/model/TRVLabelItemInfo.h"
#include "richdoc/view/ViewUnits.h"
#include "richdoc/viewops/ListNumbering.h"

namespace richdoc::view {

namespace {

// Characters QTextCursor::insertText would turn into block or frame boundaries, or objects,
// would break the one-to-one count; they are shown as line separators or replacement marks.
QString sanitized(const std::u16string& text) {
  // Each replacement swaps one UTF-16 unit for one, so the result keeps the input's length and the
  // text's linear mapping stays one-to-one.
  QString out = QString::fromUtf16(text.data(), qsizetype(text.size()));
  for (QChar& ch : out) {
    switch (ch.unicode()) {
      case u'\n':
      case u'\r':
      case 0x2029:
        ch = QChar::LineSeparator;
        break;
      case 0xFFFC:
      case 0xFDD0:
      case 0xFDD1:
        ch = QChar::ReplacementCharacter;
        break;
      default:
        break;
    }
  }
  return out;
}

}  // namespace

DocumentAdapter::DocumentAdapter(TRVRootData& root, const LinearIndex& index)
    : root_(root), style_(*root.style()), index_(index), formats_(*root.style()) {}

// Sets up the document, walks the root inside one edit block with next_ back at the first index
// entry, and moves out_ to the caller.
FormattedDocument DocumentAdapter::build() {
  out_.document = std::make_unique<QTextDocument>();
  out_.document->setUndoRedoEnabled(false);
  out_.document->setDocumentMargin(5);
  out_.document->setDefaultFont(formats_.text(0).font());
  QTextOption option = out_.document->defaultTextOption();
  // The tab stop is never under 8 pixels, however small DefTabWidth converts.
  option.setTabStopDistance(std::max(8.0, formats_.toPixels(style_.DefTabWidth)));
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  out_.document->setDefaultTextOption(option);
  // The background is the root's colour, else the style's, else white when neither is a valid
  // colour.
  QColor background = toQColor(root_.Color);
  if (!background.isValid()) background = toQColor(style_.Color);
  out_.background = background.isValid() ? background : QColor(Qt::white);
  QTextCursor cursor(out_.document.get());
  cursor.beginEditBlock();
  next_ = 0;
  addDocument(root_, cursor, 0);
  cursor.endEditBlock();
  return std::move(out_);
}

int32_t DocumentAdapter::resolvedStyle(int32_t styleNo, int32_t paraNo) const {
  return style_.actualTextStyleNo(styleNo, paraNo);
}

QTextCharFormat DocumentAdapter::textFormatFor(const TCustomRVItemInfo& item, int32_t styleNo) const {
  QTextCharFormat format = formats_.text(styleNo);
  // Items with a jump id become anchors; JumpID 3 gives href "jump:3" and the id under
  // kJumpIdProperty.
  if (item.JumpID >= 0) {
    format.setAnchor(true);
    format.setAnchorHref(QStringLiteral("jump:%1").arg(item.JumpID));
    format.setProperty(kJumpIdProperty, item.JumpID);
  }
  return format;
}

// Only paragraphs with a border or a valid background colour are recorded, and an out-of-range
// paraNo is ignored.
void DocumentAdapter::noteParagraph(int32_t paraNo, int blockPosition) {
  if (paraNo < 0 || size_t(paraNo) >= style_.ParaStyles.size()) return;
  const TParaInfo& para = style_.ParaStyles[size_t(paraNo)];
  const bool bordered = para.Border.Style != TRVBorderStyle::rvbNone;
  const bool filled = toQColor(para.Background.Color).isValid();
  if (!bordered && !filled) return;
  // Lengths become whole pixels rounded half up, 2.6 px giving 3; a border is at least 1 px wide.
  auto px = [&](int32_t length) { return int32_t(formats_.toPixels(length) + 0.5); };
  ParagraphDecoration decoration;
  decoration.firstBlockPosition = decoration.lastBlockPosition = blockPosition;
  decoration.border = para.Border;
  decoration.border.Width = std::max(1, px(para.Border.Width));
  decoration.border.InternalWidth = px(para.Border.InternalWidth);
  decoration.border.BorderOffsets = {px(para.Border.BorderOffsets.Left), px(para.Border.BorderOffsets.Top),
                                     px(para.Border.BorderOffsets.Right),
                                     px(para.Border.BorderOffsets.Bottom)};
  decoration.background = para.Background;
  decoration.background.BorderOffsets = {
      px(para.Background.BorderOffsets.Left), px(para.Background.BorderOffsets.Top),
      px(para.Background.BorderOffsets.Right), px(para.Background.BorderOffsets.Bottom)};
  out_.paragraphs.push_back(decoration);
}

// Turns the item's line break into nothing in a fresh block (the document's first, or the one
// after a table), a new block, or a line separator, and adds at most one segment of one linear
// unit for it.
void DocumentAdapter::startLine(const IndexedItem& entry, bool startsParagraph, bool fullWidth,
                                QTextCursor& cursor, bool& fresh) {
  const TCustomRVItemInfo& item = *entry.item;
  const int position = cursor.position();
  if (startsParagraph) {
    QTextBlockFormat block = formats_.paragraph(item.ParaNo);
    block.setProperty(kParaStyleProperty, item.ParaNo);
    if (item.ItemOptions.has(TRVItemOption::rvioPageBreakBefore))
      block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // Nothing is inserted or formatted here; a full-width table's break maps to zero characters.
    if (fullWidth && item.StyleNo == kind::kTable) {
      // A table frame starts its own block; nothing to insert before it.
      if (entry.lineBreak >= 0) out_.positions.add(entry.lineBreak, 1, position, 0);
      return;
    }
    if (fresh) {
      cursor.setBlockFormat(block);
      if (entry.lineBreak >= 0) out_.positions.add(entry.lineBreak, 1, position, 0);
    } else {
      // The new block gets the paragraph's format, and the default text style resolved for that
      // paragraph as its character format.
      cursor.insertBlock(block, formats_.text(resolvedStyle(kDefaultTextStyleNo, item.ParaNo)));
      out_.positions.add(entry.lineBreak, 1, position, 1);
    }
    noteParagraph(item.ParaNo, cursor.block().position());
  } else if (fresh) {
    if (entry.lineBreak >= 0) out_.positions.add(entry.lineBreak, 1, position, 0);
  } else {
    cursor.insertText(QString(QChar::LineSeparator));
    out_.positions.add(entry.lineBreak, 1, position, 1);
  }
  fresh = false;
}

// Advances next_ past the run of index entries that belong to document, keeping the walk in step
// with the index.
void DocumentAdapter::skipEntries(TCustomRVData& document) {
  while (next_ < index_.size() && index_[next_].document == &document) ++next_;
}

// Consumes one index entry per item in order and stops if the index runs out; an item starts a
// line when it is the first, starts one itself or is full width, and starts a paragraph under the
// same rules with startsParagraph.
void DocumentAdapter::addDocument(TCustomRVData& document, QTextCursor& cursor, int depth) {
  bool fresh = true;
  for (size_t i = 0; i < document.ItemCount(); ++i) {
    if (next_ >= index_.size()) return;
    const IndexedItem& entry = index_[next_++];
    TCustomRVItemInfo& item = *entry.item;
    const bool fullWidth = item.GetBoolValue(TRVItemBoolProperty::rvbpFullWidth);
    if (i == 0 || item.startsLine() || fullWidth)
      startLine(entry, i == 0 || item.startsParagraph() || fullWidth, fullWidth, cursor, fresh);
    // Text, tables, breaks and tabs are matched first; anything else with an associated text
    // style, or any label, is drawn as a label, and the rest as objects.
    if (item.isText()) {
      addText(entry, cursor);
    } else if (item.StyleNo == kind::kTable) {
      addTable(entry, cursor, depth);
      fresh = true;  // the cursor stands in the empty block after the table
    } else if (item.StyleNo == kind::kBreak) {
      addBreak(entry, cursor);
    } else if (item.StyleNo == kind::kTab) {
      const int position = cursor.position();
      cursor.insertText(QStringLiteral("\t"),
                        textFormatFor(item, resolvedStyle(item.associatedTextStyleNo(), item.ParaNo)));
      out_.positions.add(entry.start, 1, position, 1);
    } else if (item.associatedTextStyleNo() >= 0 || dynamic_cast<TRVLabelItemInfo*>(&item)) {
      addLabel(entry, cursor);
    } else {
      addObject(entry, cursor);
    }
  }
}

void DocumentAdapter::addText(const IndexedItem& entry, QTextCursor& cursor) {
  const TCustomRVItemInfo& item = *entry.item;
  const int32_t styleNo = resolvedStyle(item.StyleNo, item.ParaNo);
  const int position = cursor.position();
  // Hidden or empty text inserts nothing but still maps its linear range to a zero-length span, so
  // positions inside it resolve.
  if (formats_.isHidden(styleNo) || item.ItemText.empty()) {
    out_.positions.add(entry.start, entry.length, position, 0);
    return;
  }
  const QString shown = sanitized(item.ItemText);
  const QTextCharFormat format = textFormatFor(item, styleNo);
  // When the linear length differs from the text's length, the text goes in whole as one segment,
  // with no zero-width spaces.
  if (entry.length != shown.size()) {
    cursor.insertText(shown, format);
    out_.positions.add(entry.start, entry.length, position, cursor.position() - position);
    return;
  }
  // Qt looks for a word boundary across the whole word before it breaks a line anywhere, so a
  // line of a very long word costs the word's length. A zero-width space after every
  // kMaxUnbrokenRun characters of one word keeps wrapping linear; it has no linear position.
  qsizetype runStart = 0;
  qsizetype unbroken = 0;
  for (qsizetype i = 0; i < shown.size(); ++i) {
    // Whitespace resets the run. With kMaxUnbrokenRun = N, a word of 2N + 1 letters goes in as
    // chunks of N, N and 1 with a zero-width space after each of the first two; a word of exactly
    // 2N gets none after its last chunk.
    unbroken = shown[i].isSpace() ? 0 : unbroken + 1;
    if (unbroken < kMaxUnbrokenRun || i + 1 == shown.size()) continue;
    const int chunkPosition = cursor.position();
    cursor.insertText(shown.mid(runStart, i + 1 - runStart), format);
    // Each chunk maps its own linear range, so the zero-width space between chunks belongs to no
    // segment.
    out_.positions.add(entry.start + runStart, i + 1 - runStart, chunkPosition, int(i + 1 - runStart));
    cursor.insertText(QString(QChar(0x200B)), format);
    runStart = i + 1;
    unbroken = 0;
  }
  const int chunkPosition = cursor.position();
  cursor.insertText(shown.mid(runStart), format);
  out_.positions.add(entry.start + runStart, shown.size() - runStart, chunkPosition,
                     int(shown.size() - runStart));
}

// A label always takes one linear unit, mapped to whatever text it shows, or to zero characters
// when none.
void DocumentAdapter::addLabel(const IndexedItem& entry, QTextCursor& cursor) {
  auto& label = static_cast<TRVLabelItemInfo&>(*entry.item);
  const int32_t styleNo = resolvedStyle(label.FTextStyleNo, label.ParaNo);
  QTextCharFormat format = textFormatFor(label, styleNo);
  std::u16string text = label.FText;
  if (auto* sequence = dynamic_cast<TRVSeqItemInfo*>(&label)) {
    // Sequences and note marks number themselves per sequence name, in document order.
    int32_t& counter = sequenceCounters_[sequence->SeqName];
    // A sequence's first occurrence or a Reset takes StartFrom and later ones add 1: with
    // StartFrom 1, three items of one name show 1, 2, 3.
    counter = sequence->Reset || counter == 0 ? sequence->StartFrom : counter + 1;
    text =
        formatListCounter(counter, TRVListType(int(TRVListType::rvlstDecimal) + int(sequence->NumberType)));
    if (dynamic_cast<TCustomRVNoteItemInfo*>(&label)) {
      format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
      auto& note = static_cast<TCustomRVNoteItemInfo&>(label);
      // Note marks are raised to superscript and show their note's plain text as a tooltip.
      format.setToolTip(QString::fromStdU16String(documentPlainText(*note.FDocument)));
    }
  } else if (label.StyleNo == kind::kPageNumber || label.StyleNo == kind::kPageCount) {
    // A page number or count with no text shows "1".
    if (text.empty()) text.assign(1, u'1');
  }
  // Hiding comes after the counter has moved, so a hidden sequence item still advances the
  // numbering.
  if (formats_.isHidden(styleNo) || label.Hidden) text.clear();
  const int position = cursor.position();
  if (!text.empty()) cursor.insertText(sanitized(text), format);
  out_.positions.add(entry.start, 1, position, cursor.position() - position);
}

}  // namespace richdoc::view
