// The view keeps the model, the linear index, jump numbers and the formatted QTextDocument in
// step: every load or Clear invalidates them until the next Format.
#include "richdoc/view/TRichDocView.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextTable>
#include <QVBoxLayout>

#include "richdoc/model/DeleteUnusedStyles.h"
#include "richdoc/model/DocumentText.h"
#include "richdoc/model/TRVTableCellData.h"
#include "richdoc/rvf/RVFReader.h"
#include "richdoc/view/DocumentAdapter.h"
#include "richdoc/view/DocumentDecorations.h"
#include "richdoc/view/PictureImage.h"
#include "richdoc/view/TRichDocEdit.h"
#include "richdoc/view/ViewSurface.h"
#include "richdoc/viewops/CheckpointLookup.h"
#include "richdoc/viewops/Delimiters.h"
#include "richdoc/viewops/ListNumbering.h"

namespace richdoc::view {

TRichDocView::TRichDocView(QWidget* parent)
    : QWidget(parent),
      style_(std::make_unique<TRVStyle>(TRVStyle::readerInitialStyle())),
      root_(std::make_unique<TRVRootData>(style_.get())),
      decorations_(std::make_unique<DocumentDecorations>()) {
  // The allocation limit is set before any picture can be decoded.
  limitImageAllocations();
  surface_ = new ViewSurface(*this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(surface_);
  setFocusProxy(surface_);
  // Formats the empty model, so a formatted document exists right after construction.
  Format();
}

// Members are destroyed after this body, so the surface is first given its own document instead of
// a pointer into formatted_.
TRichDocView::~TRichDocView() {
  // The surface shows our document; detach it before the document goes.
  surface_->setDocument(new QTextDocument(surface_));
}

bool TRichDocView::LoadRVFFromStream(std::span<const uint8_t> stream) {
  // Only fills the model; the view keeps showing the old layout until Format.
  return rvf::LoadRVFFromStream(*root_, stream).ok;
}

void TRichDocView::AssignDocument(std::unique_ptr<TRVStyle> style, std::unique_ptr<TRVRootData> document) {
  if (!style || !document) return;
  // Keep the notebook's background colour, which the reader sets on the style sheet.
  style->Color = style_->Color;
  // The surface is detached before formatted_ is cleared, since clearing destroys the document it
  // shows. The caller must Format to show the new model.
  surface_->setDocument(new QTextDocument(surface_));
  formatted_ = {};
  index_.clear();
  root_ = std::move(document);
  style_ = std::move(style);
}

void TRichDocView::DeleteUnusedStyles(bool textStyles, bool paraStyles, bool listStyles) {
  richdoc::DeleteUnusedStyles(*root_, *style_, textStyles, paraStyles, listStyles);
}

// Empties only the model; the index and layout stay stale until Format.
void TRichDocView::Clear() { root_->Clear(); }

// The steps depend on one another: jumps and list numbering read the fresh index, and the adapter
// builds from the model and the index.
void TRichDocView::Format() {
  index_.build(*root_);
  jumps_.build(index_, *style_);
  numberListMarkers(index_, *style_);
  plainText_ = documentPlainText(*root_);
  FormattedDocument next = DocumentAdapter(*root_, index_).build();
  // The object handler must be in place before the surface lays the document out, or objects
  // are laid out with no size and drawn over the line above.
  auto* handler = new RenderObjectHandler(next.objects, next.document.get());
  // The handler is parented to the new document and goes with it when formatted_ is next replaced.
  next.document->documentLayout()->registerHandler(kRenderObjectType, handler);
  // The surface points at a document owned by formatted_, assigned on the next line.
  surface_->setDocument(next.document.get());  // the surface does not own it
  formatted_ = std::move(next);
  decorations_->invalidate();
  applyBackground();
  // Re-lay out decorations whenever the layout changes (width).
  connect(formatted_.document->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          [this] { decorations_->invalidate(); });
  // Each GIF frame repaints the viewport.
  handler->startAnimations([this] { surface_->viewport()->update(); });
  // A new document always opens at the top left.
  surface_->verticalScrollBar()->setValue(0);
  surface_->horizontalScrollBar()->setValue(0);
}

void TRichDocView::applyBackground() {
  QPalette palette = surface_->palette();
  palette.setColor(QPalette::Base, formatted_.background);
  // Base is the surface's background. Text is forced to black, whatever the system palette says.
  palette.setColor(QPalette::Text, Qt::black);
  surface_->setPalette(palette);
}

int TRichDocView::LineCount() const {
  // An empty index counts as no lines, even though the document still holds one empty block.
  if (!formatted_.document || index_.size() == 0) return 0;
  int lines = 0;
  for (QTextBlock block = formatted_.document->begin(); block.isValid(); block = block.next())
    lines += block.layout() ? std::max(1, block.layout()->lineCount()) : 1;
  return lines;
}

// --- Scrolling ----------------------------------------------------------------------------------

int TRichDocView::documentHeight() const {
  return formatted_.document ? int(formatted_.document->documentLayout()->documentSize().height()) : 0;
}

void TRichDocView::SetVSmallStep(int step) {
  if (step <= 0) return;
  // Refuses steps that would need more than 32000 of them for the document: for a height of
  // 100000, a step of 3 gives 33333 and is refused.
  if (surface_->verticalScrollBar()->isVisible() && documentHeight() / step > 32000) return;
  vSmallStep_ = step;
}

// Scroll positions are counted in small steps of vSmallStep_ pixels; HPos stays in pixels.
int TRichDocView::VPos() const { return surface_->verticalScrollBar()->value() / vSmallStep_; }
int TRichDocView::HPos() const { return surface_->horizontalScrollBar()->value(); }
void TRichDocView::SetVScrollPos(int steps) { surface_->verticalScrollBar()->setValue(steps * vSmallStep_); }
// Integer division drops the remainder: y 25 with step 10 scrolls to 2 steps, or 20 pixels.
void TRichDocView::ScrollTo(int y) { SetVScrollPos(y / vSmallStep_); }
int TRichDocView::VScrollMax() const { return surface_->verticalScrollBar()->maximum() / vSmallStep_; }

// --- Positions ----------------------------------------------------------------------------------

QWidget* TRichDocView::viewport() const { return surface_->viewport(); }

// Returns the top left of the cursor rectangle in viewport coordinates.
QPoint TRichDocView::PointOfLinear(int64_t position) const {
  QTextCursor cursor(formatted_.document.get());
  cursor.setPosition(formatted_.positions.toDocument(position));
  return surface_->cursorRect(cursor).topLeft();
}

int64_t TRichDocView::LinearAt(QPoint viewportPoint) const {
  if (!formatted_.document) return 0;
  return formatted_.positions.toLinear(surface_->cursorForPosition(viewportPoint).position());
}

// Joins the cursor rectangles at the item's start and end; `std::max` keeps an end mapped before
// the start from moving the cursor backwards. An item spanning lines gets the box over both lines.
QRect TRichDocView::GetItemRect(const TCustomRVData* document, size_t itemNo) const {
  int32_t entry = index_.find(document, itemNo);
  if (entry < 0 || !formatted_.document) return {};
  const IndexedItem& item = index_[size_t(entry)];
  const int start = formatted_.positions.toDocument(item.start);
  const int end = formatted_.positions.toDocument(item.end());
  QTextCursor cursor(formatted_.document.get());
  cursor.setPosition(start);
  QRect first = surface_->cursorRect(cursor);
  cursor.setPosition(std::max(start, end));
  QRect last = surface_->cursorRect(cursor);
  return first.united(last);
}

// --- Selection ----------------------------------------------------------------------------------

void TRichDocView::SelectAll() { surface_->selectAll(); }

bool TRichDocView::SelectionExists() const { return surface_->textCursor().hasSelection(); }

QString TRichDocView::GetSelText() const {
  const QTextCursor cursor = surface_->textCursor();
  if (!cursor.hasSelection()) return {};
  // The document selection is mapped to linear positions and cut from plainText_, which uses
  // carriage returns as line breaks.
  const int64_t start = formatted_.positions.toLinear(cursor.selectionStart());
  const int64_t end = formatted_.positions.toLinear(cursor.selectionEnd());
  // A start past the text gives an empty string; an end past it is shortened by substr.
  if (end <= start || size_t(start) >= plainText_.size()) return {};
  QString text = QString::fromStdU16String(plainText_.substr(size_t(start), size_t(end - start)));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

void TRichDocView::Copy() {
  const QTextCursor cursor = surface_->textCursor();
  if (!cursor.hasSelection()) return;
  auto* mime = new QMimeData;
  mime->setText(GetSelText());
  // The clipboard gets plain text, HTML and, for a lone picture, an image.
  mime->setHtml(QTextDocumentFragment(cursor).toHtml());
  // A lone picture also goes on the clipboard as an image.
  if (cursor.selectionEnd() - cursor.selectionStart() == 1) {
    QTextCursor probe(formatted_.document.get());
    // charFormat gives the format of the character before the cursor, so the selection's end reads
    // the one selected character.
    probe.setPosition(cursor.selectionEnd());
    const QTextCharFormat format = probe.charFormat();
    bool ok = false;
    const int index = format.property(kRenderObjectIndex).toInt(&ok);
    if (ok && format.objectType() == kRenderObjectType && size_t(index) < formatted_.objects->size()) {
      const RenderObject& object = *(*formatted_.objects)[size_t(index)];
      if (object.kind == RenderObjectKind::kPicture && object.graphic)
        mime->setImageData(decodePicture(*object.graphic, object.size.toSize()));
    }
  }
  // The clipboard takes ownership of the mime data.
  QApplication::clipboard()->setMimeData(mime);
}

TRVSelection TRichDocView::GetSelection() const {
  TRVSelection selection;
  const QTextCursor cursor = surface_->textCursor();
  // A complex selection is a block of table cells. It is saved as the table's linear start plus a
  // first cell and row and column offsets, for example two rows by three columns giving RowOffs 1
  // and ColOffs 2.
  if (cursor.hasComplexSelection()) {
    int firstRow = 0, rows = 0, firstCol = 0, cols = 0;
    cursor.selectedTableCells(&firstRow, &rows, &firstCol, &cols);
    const int64_t inTable = formatted_.positions.toLinear(cursor.selectionStart());
    const int32_t entry = index_.entryAt(inTable);
    int32_t table = entry >= 0 ? index_[size_t(entry)].table : -1;
    if (table >= 0) {
      selection.MultiCell = true;
      selection.SelStart = int32_t(index_[size_t(table)].start);
      selection.StartRow = firstRow;
      selection.StartCol = firstCol;
      selection.RowOffs = rows - 1;
      selection.ColOffs = cols - 1;
      return selection;
    }
  }
  // The anchor may lie after the position; the range is kept as a start and a length.
  const int64_t anchor = formatted_.positions.toLinear(cursor.anchor());
  const int64_t position = formatted_.positions.toLinear(cursor.position());
  selection.SelStart = int32_t(std::min(anchor, position));
  selection.SelLength = int32_t(std::abs(position - anchor));
  return selection;
}

void TRichDocView::SetSelection(const TRVSelection& selection) {
  if (selection.MultiCell) {
    // The same cells of the table found at the saved position.
    const int32_t entry = index_.entryAt(selection.SelStart);
    int32_t table = entry;
    // Climbs from the saved entry through `table` links until it reaches the table item itself.
    while (table >= 0 && index_[size_t(table)].item->StyleNo != kind::kTable)
      table = index_[size_t(table)].table;
    if (table >= 0) {
      // One unit in: the first cell's content, inside the table's frame.
      const int docPosition = formatted_.positions.toDocument(index_[size_t(table)].start + 1);
      QTextCursor cursor(formatted_.document.get());
      cursor.setPosition(docPosition);
      if (QTextTable* grid = cursor.currentTable()) {
        // Clamping keeps a saved block selectable when the table now has fewer rows or columns.
        const int lastRow = std::clamp(selection.StartRow + selection.RowOffs, 0, grid->rows() - 1);
        const int lastCol = std::clamp(selection.StartCol + selection.ColOffs, 0, grid->columns() - 1);
        QTextTableCell first = grid->cellAt(std::clamp(selection.StartRow, 0, grid->rows() - 1),
                                            std::clamp(selection.StartCol, 0, grid->columns() - 1));
        QTextTableCell last = grid->cellAt(lastRow, lastCol);
        if (first.isValid() && last.isValid()) {
          cursor.setPosition(first.firstPosition());
          cursor.setPosition(last.lastPosition(), QTextCursor::KeepAnchor);
          surface_->setTextCursor(cursor);
          return;
        }
      }
    }
  }
  // Tries the saved linear range, then falls back to a collapsed cursor at the start.
  if (!SetSelectionLinear(selection.SelStart, selection.SelLength)) SetSelectionLinear(0, 0);
}

bool TRichDocView::SetSelectionLinear(int64_t start, int64_t length) {
  if (!formatted_.document || start < 0 || length < 0) return false;
  const int64_t end = start + length;
  if (start > index_.length() || end > index_.length()) return false;
  // Both ends must lie in one document (the main document or one cell).
  if (length > 0) {
    const int32_t a = index_.entryAt(start);
    // For example, start 10 and length 5 check units 10 and 14; a range that crosses a cell
    // boundary is refused.
    const int32_t b = index_.entryAt(end - 1);  // the last selected unit
    if (a < 0 || b < 0) return false;
    if (index_[size_t(a)].document != index_[size_t(b)].document) return false;
  }
  QTextCursor cursor(formatted_.document.get());
  cursor.setPosition(formatted_.positions.toDocument(start));
  cursor.setPosition(formatted_.positions.toDocument(end), QTextCursor::KeepAnchor);
  surface_->setTextCursor(cursor);
  return true;
}

QTextCursor TRichDocView::TextCursor() const { return surface_->textCursor(); }

void TRichDocView::ScrollToSelection() { surface_->ensureCursorVisible(); }

void TRichDocView::selectWordAt(QPoint viewportPoint) {
  const int64_t position = LinearAt(viewportPoint);
  const WordRange word = wordAt(plainText_, position);
  // A click outside a word selects nothing.
  if (word.end > word.start) SetSelectionLinear(word.start, word.end - word.start);
}

// --- Search -------------------------------------------------------------------------------------

bool TRichDocView::SearchText(const QString& text, TRVSearchOptions options) {
  const TRVSelection selection = GetSelection();
  // The search continues from the current selection. A cell block counts as zero length, so it
  // starts at the table's start.
  const auto hit = richdoc::SearchText(index_, *style_, text.toStdU16String(), options, selection.SelStart,
                                       selection.MultiCell ? 0 : selection.SelLength);
  if (!hit || !SetSelectionLinear(hit->start, hit->length)) return false;
  ScrollToSelection();
  return true;
}

// --- Checkpoints, jumps and hints ---------------------------------------------------------------

int TRichDocView::GetCheckpointYEx(const std::string& name) const {
  const CheckpointLocation location = findCheckpoint(index_, *root_, name);
  if (!location.found()) return -1;
  // A checkpoint after the last item is reported at the document's height; an unknown one gives
  // -1.
  if (location.atEnd) return documentHeight();
  const IndexedItem& entry = index_[size_t(location.entry)];
  QTextCursor cursor(formatted_.document.get());
  cursor.setPosition(formatted_.positions.toDocument(entry.start));
  QTextBlock block = cursor.block();
  QRectF rect = formatted_.document->documentLayout()->blockBoundingRect(block);
  if (QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0) {
    // Gives the y of the line holding the checkpoint's position, or the block top when no line is
    // laid out.
    QTextLine line = layout->lineForTextPosition(cursor.positionInBlock());
    if (line.isValid()) return int(rect.top() + line.y());
  }
  return int(rect.top());
}

bool TRichDocView::GoToCheckpoint(const std::string& name) {
  const int y = GetCheckpointYEx(name);
  if (y < 0) return false;
  // Scrolls by pixels directly, not in small steps.
  surface_->verticalScrollBar()->setValue(y);
  return true;
}

bool TRichDocView::GetJumpPointLocation(int id, const TCustomRVData*& document, size_t& itemNo) const {
  // Jump ids count from FirstJumpNo; the table is indexed from zero.
  const int32_t entry = jumps_.entryOf(id - FirstJumpNo);
  if (entry < 0) return false;
  document = index_[size_t(entry)].document;
  itemNo = index_[size_t(entry)].itemNo;
  return true;
}

std::string TRichDocView::GetItemTag(const TCustomRVData* document, size_t itemNo) {
  if (!document || itemNo >= document->ItemCount()) return {};
  return document->GetItem(itemNo).Tag();
}

void TRichDocView::handleClick(QPoint viewportPoint) {
  const QString anchor = surface_->anchorAt(viewportPoint);
  // Only anchors of the form "jump:" followed by a number are handled: "jump:3" emits FirstJumpNo
  // + 3.
  if (!anchor.startsWith(QLatin1String("jump:"))) return;
  bool ok = false;
  const int jump = anchor.mid(5).toInt(&ok);
  if (!ok) return;
  // Posted, as the reader may replace the document from its handler.
  QMetaObject::invokeMethod(
      this, [this, jump] { emit OnJump(FirstJumpNo + jump); }, Qt::QueuedConnection);
}

QString TRichDocView::HintAt(QPoint viewportPoint) const {
  if (!formatted_.document) return {};
  // hitTest works in document coordinates, so the scroll offsets are added; ExactHit gives -1 away
  // from text.
  const int docPosition = formatted_.document->documentLayout()->hitTest(
      QPointF(viewportPoint) +
          QPointF(surface_->horizontalScrollBar()->value(), surface_->verticalScrollBar()->value()),
      Qt::ExactHit);
  if (docPosition < 0) return {};
  // The character under the mouse: its format may carry a note's text.
  QTextCursor cursor(formatted_.document.get());
  // One past the hit character, because charFormat reads the character before the cursor.
  cursor.setPosition(docPosition + 1);
  const QString formatHint = cursor.charFormat().toolTip();
  const int32_t entry = index_.entryAt(formatted_.positions.toLinear(docPosition));
  if (entry < 0) return formatHint;
  const IndexedItem& item = index_[size_t(entry)];
  // Hint order: the item's own hint, then the format's tooltip, then the hint handler, then the
  // cell's hint.
  QString hint = QString::fromStdString(item.item->Hint());
  if (hint.isEmpty()) hint = formatHint;
  if (hint.isEmpty() && hintHandler_) hintHandler_(item.document, item.itemNo, hint);
  if (hint.isEmpty() && item.table >= 0)
    hint = QString::fromStdString(static_cast<const TRVTableCellData*>(item.document)->Hint);
  return hint;
}

// --- Painting and printing ----------------------------------------------------------------------

void TRichDocView::PaintDocument(QPainter& painter, const FormattedDocument& formatted,
                                 DocumentDecorations& decorations, const QRectF& area) {
  if (!formatted.document) return;
  // Draws the background, then the decorations behind the text, then the text, in black whatever
  // the palette.
  painter.fillRect(area, formatted.background);
  decorations.paintBehindText(painter, formatted, area);
  QAbstractTextDocumentLayout::PaintContext context;
  context.clip = area;
  context.palette.setColor(QPalette::Text, Qt::black);
  formatted.document->documentLayout()->draw(&painter, context);
}

TRichDocEdit& TRichDocView::GetPrintEditor(bool selectionOnly) {
  // One editor is created on first use and refilled on every call; the returned reference lasts as
  // long as the view.
  if (!printEditor_) printEditor_ = std::make_unique<TRichDocEdit>();
  printEditor_->AssignFrom(*this, selectionOnly);
  return *printEditor_;
}

}  // namespace richdoc::view
