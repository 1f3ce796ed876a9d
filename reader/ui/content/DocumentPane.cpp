// The document view's side of loading, clearing and navigating the shown item.
#include "reader/ui/content/DocumentPane.h"

#include "reader/ui/main/ContentArea.h"
#include "reader/ui/main/ReaderContext.h"
#include "richdoc/view/TRichDocView.h"

namespace reader {

namespace {

// Red goes into the low byte, green into the next and blue into the third: red 0x12, green 0x34,
// blue 0x56 give 0x563412. An invalid colour gives kClNone.
richdoc::TColor toTColor(const QColor& colour) {
  if (!colour.isValid()) return richdoc::kClNone;
  return richdoc::TColor(colour.red()) | richdoc::TColor(colour.green()) << 8 |
         richdoc::TColor(colour.blue()) << 16;
}

}  // namespace

DocumentPane::DocumentPane(ReaderContext& context, QObject* parent)
    : QObject(parent), context_(context), view_(new richdoc::view::TRichDocView) {
  view_->setObjectName("RichView");
  context_.content.setDocumentView(view_);  // takes ownership

  DocumentHooks& hooks = context_.hooks;
  // Every hook captures this pane, so each one is valid only while the pane exists.
  hooks.ClearDocument = [this] { clear(); };
  hooks.SetDocumentBackground = [this](const QColor& colour) { setBackground(colour); };
  hooks.CurrentSelection = [this] { return view_->GetSelection(); };
  hooks.GoToCheckpoint = [this](const QString& name) { return view_->GoToCheckpoint(name.toStdString()); };
  hooks.MoveCaretToStart = [this] {
    // An empty selection puts the caret at the start, then the view scrolls to the top.
    view_->SetSelection(TRVSelection{});
    view_->SetVScrollPos(0);
  };
  hooks.SelectedText = [this] { return view_->GetSelText(); };
  hooks.SelectRange = [this](int32_t start, int32_t length) {
    // The view scrolls only when the linear range was accepted.
    if (view_->SetSelectionLinear(start, length)) view_->ScrollToSelection();
  };

  connect(view_, &richdoc::view::TRichDocView::OnJump, this, [this](int id) { jumpClicked(id); });
  // A hint the view has already set is kept. Otherwise the item's tag goes to the RichViewItemHint
  // hook when one is installed; untagged items get no hint.
  view_->SetItemHintHandler([this](const richdoc::TCustomRVData* document, size_t itemNo, QString& hint) {
    if (!hint.isEmpty() || !context_.hooks.RichViewItemHint) return;
    const std::string tag = richdoc::view::TRichDocView::GetItemTag(document, itemNo);
    if (!tag.empty()) hint = context_.hooks.RichViewItemHint(QString::fromStdString(tag));
  });
}

void DocumentPane::showDocument(notesdata::TItemDocument document, const TRVSelection& selection) {
  // The style and the content are moved into the view, leaving `document` emptied.
  view_->AssignDocument(std::move(document.Style), std::move(document.Document));
  view_->DeleteUnusedStyles(true, true, true);
  // The colour is written into the view's document after each assignment, before Format() lays it
  // out.
  applyBackground();
  view_->Format();
  view_->SetSelection(selection);
  view_->ScrollToSelection();
}

void DocumentPane::clear() {
  view_->Clear();
  // Clearing also reapplies the kept colour, so an empty view keeps the notebook's background.
  applyBackground();
  view_->Format();
}

void DocumentPane::setBackground(const QColor& colour) {
  background_ = colour;
  applyBackground();
}

// An invalid background_ writes kClNone.
void DocumentPane::applyBackground() { view_->Document().Color = toTColor(background_); }

void DocumentPane::jumpClicked(int id) {
  const richdoc::TCustomRVData* document = nullptr;
  size_t itemNo = 0;
  // An unknown jump ID or a missing RichViewJump hook means nothing happens.
  if (!view_->GetJumpPointLocation(id, document, itemNo) || !context_.hooks.RichViewJump) return;
  const std::string tag = richdoc::view::TRichDocView::GetItemTag(document, itemNo);
  if (!tag.empty()) context_.hooks.RichViewJump(QString::fromStdString(tag));
}

}  // namespace reader
