// TRichDocView: the document view of the reader's content pane. It owns a document model and
// its style sheet (RVStyle1), formats the model into a QTextDocument (DocumentAdapter), paints
// it with scrolling and selection, numbers jumps, shows hints and scrolls to anchors. Nothing
// here edits documents.
//
// Usage, as the content pane does it:
//   view.Style().Color = notebookColour;           // per notebook, before Format
//   view.LoadRVFFromStream(bytes);                  // or Clear() for an empty BLOB
//   view.DeleteUnusedStyles(true, true, true);
//   view.Format();
//   view.SetSelection(savedSelection);
// After Format: OnJump(id) fires (queued) when a jump item is clicked; GetJumpPointLocation and
// GetItemTag give its target; GoToCheckpoint(name) scrolls to an anchor.
//
// Vertical positions are in steps of VSmallStep pixels (default 10). Linear positions and
// TRVSelection are those of richdoc/model/DocumentText.h. All calls on the GUI thread.
#pragma once

#include <QString>
#include <QTextCursor>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "richdoc/model/TRVRootData.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/view/FormattedDocument.h"
#include "richdoc/viewops/DocumentSearch.h"
#include "richdoc/viewops/JumpNumbering.h"
#include "richdoc/viewops/LinearIndex.h"
#include "richdoc/viewops/TRVSelection.h"

class QTextDocument;

namespace richdoc::view {

class ViewSurface;
class TRichDocEdit;
class DocumentDecorations;

class TRichDocView : public QWidget {
  Q_OBJECT

 public:
  // Starts with the reader's initial style sheet and an empty, formatted document.
  explicit TRichDocView(QWidget* parent = nullptr);
  ~TRichDocView() override;

  // --- Document and style sheet ---------------------------------------------------------------
  TRVStyle& Style() { return *style_; }
  TRVRootData& Document() { return *root_; }
  const TRVRootData& Document() const { return *root_; }
  // Reads an RVF stream into the document (its styles replace the style sheet's); returns the
  // reader's result, which the reader ignores. Call DeleteUnusedStyles and Format afterwards.
  bool LoadRVFFromStream(std::span<const uint8_t> stream);
  // Takes a document read elsewhere (for example by the data layer) with its style sheet.
  void AssignDocument(std::unique_ptr<TRVStyle> style, std::unique_ptr<TRVRootData> document);
  void DeleteUnusedStyles(bool textStyles, bool paraStyles, bool listStyles);
  // Removes all items and checkpoints; the style sheet stays. Format afterwards.
  void Clear();
  // Lays the document out for the current width, numbers jumps and list markers, builds the
  // position mapping, resets the scroll range and starts animated pictures.
  void Format();
  // Number of formatted lines; 0 for an empty document.
  int LineCount() const;

  // --- Scrolling --------------------------------------------------------------------------------
  int VSmallStep() const { return vSmallStep_; }
  // Accepted only above 0 and, while the vertical scroll bar is shown, only when the document
  // height divided by the value is at most 32000; otherwise the step is unchanged.
  void SetVSmallStep(int step);
  int VPos() const;  // in steps
  int HPos() const;  // in pixels
  void SetVScrollPos(int steps);
  void ScrollTo(int y);    // pixel row `y` of the document at the top
  int VScrollMax() const;  // in steps
  int WheelStep = 4;       // steps per wheel notch

  // --- Selection and clipboard -----------------------------------------------------------------
  void SelectAll();
  // Plain text, HTML and, for a lone selected picture, the image.
  void Copy();
  QString GetSelText() const;
  bool SelectionExists() const;
  TRVSelection GetSelection() const;
  // A multi-cell selection reselects the same cells of the table at SelStart.
  void SetSelection(const TRVSelection& selection);
  // For search hits: takes effect only when start and end fall into the same document or cell.
  bool SetSelectionLinear(int64_t start, int64_t length);
  void ScrollToSelection();
  // The selection as a cursor in Formatted().document (for copies of the selection).
  QTextCursor TextCursor() const;

  // --- Search -----------------------------------------------------------------------------------
  // Selects and scrolls to the next hit; false (selection unchanged) when there is none.
  bool SearchText(const QString& text, TRVSearchOptions options);

  // --- Checkpoints and jumps -------------------------------------------------------------------
  // The document y (pixels) of the anchor `name`, cells included, or -1 when there is none.
  int GetCheckpointYEx(const std::string& name) const;
  // Scrolls the anchor `name` to the top; false when there is no such anchor.
  bool GoToCheckpoint(const std::string& name);
  int FirstJumpNo = 0;
  // The document (main or cell) and item of jump `id`; false when there is no such jump.
  bool GetJumpPointLocation(int id, const TCustomRVData*& document, size_t& itemNo) const;
  // The link target (the item's Tag) of an item.
  static std::string GetItemTag(const TCustomRVData* document, size_t itemNo);

  // --- Hints --------------------------------------------------------------------------------------
  // OnItemHint: `hint` arrives holding the item's own Hint; the handler may fill it when empty.
  // When it stays empty the enclosing table cell's hint is shown.
  using ItemHintHandler = std::function<void(const TCustomRVData* document, size_t itemNo, QString& hint)>;
  void SetItemHintHandler(ItemHintHandler handler) { hintHandler_ = std::move(handler); }
  // The hint the view shows at viewport point `point` (empty: none).
  QString HintAt(QPoint viewportPoint) const;

  // --- Geometry for embedded controls and tests -------------------------------------------------
  QWidget* viewport() const;
  // The rectangle of an item in viewport coordinates (invalid when not formatted or hidden).
  QRect GetItemRect(const TCustomRVData* document, size_t itemNo) const;
  // The viewport point of linear position `position` (the top of its line).
  QPoint PointOfLinear(int64_t position) const;
  int64_t LinearAt(QPoint viewportPoint) const;

  // --- Printing and the hidden editor -----------------------------------------------------------
  // The hidden editor holding a copy of the shown document (or of the selection only), created on
  // first use; printing formats it into pages (TRVPrint) and the search reads its text.
  TRichDocEdit& GetPrintEditor(bool selectionOnly = false);

  // --- For the adapter's users ------------------------------------------------------------------
  const FormattedDocument& Formatted() const { return formatted_; }
  const LinearIndex& Index() const { return index_; }
  const std::u16string& PlainText() const { return plainText_; }
  // Paints the formatted document as the view does (background, decorations, text) into
  // `painter` for the document rectangle `area`, without selection.
  static void PaintDocument(QPainter& painter, const FormattedDocument& formatted,
                            DocumentDecorations& decorations, const QRectF& area);

 signals:
  // Posted after the click on a jump item: FirstJumpNo + its jump number.
  void OnJump(int id);
  // Mouse down in the document: `linear` is the linear position under the mouse.
  void OnRVMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, qint64 linear, int x, int y);

 private:
  friend class ViewSurface;
  void handleClick(QPoint viewportPoint);
  void selectWordAt(QPoint viewportPoint);
  int documentHeight() const;
  void applyBackground();

  std::unique_ptr<TRVStyle> style_;
  std::unique_ptr<TRVRootData> root_;
  LinearIndex index_;
  JumpNumbering jumps_;
  FormattedDocument formatted_;
  std::unique_ptr<DocumentDecorations> decorations_;
  std::u16string plainText_;
  ViewSurface* surface_ = nullptr;
  std::unique_ptr<TRichDocEdit> printEditor_;
  ItemHintHandler hintHandler_;
  int vSmallStep_ = 10;
};

}  // namespace richdoc::view
