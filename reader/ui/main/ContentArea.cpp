// The document panel and the password stand-in.
#include "reader/ui/main/ContentArea.h"

namespace reader {
namespace {
constexpr int kAttachmentListHeight = 150;
constexpr int kSplitterWidth = 3;
}  // namespace

ContentArea::ContentArea(QWidget* parent) : QStackedWidget(parent) {
  spAttachments_ = new QSplitter(Qt::Vertical, this);
  spAttachments_->setObjectName("spAttachments");
  spAttachments_->setHandleWidth(kSplitterWidth);
  spAttachments_->setChildrenCollapsible(false);
  // The document panel is the splitter itself: both names refer to one widget.
  pnlEditor_ = spAttachments_;
  pnlEditor_->setObjectName("pnlEditor");

  documentView_ = new QWidget(spAttachments_);
  documentView_->setObjectName("RichView");
  attachmentList_ = new QWidget(spAttachments_);
  attachmentList_->setObjectName("lvAttachments");
  // The attachment list starts hidden; setAttachmentList carries its visibility over.
  attachmentList_->hide();
  // Extra height goes to the document view; the list keeps its size.
  spAttachments_->setStretchFactor(0, 1);
  spAttachments_->setStretchFactor(1, 0);

  pnlPassword_ = new QWidget(this);
  pnlPassword_->setObjectName("pnlPassword");
  // The panel paints its own background instead of letting its parent show through.
  pnlPassword_->setAutoFillBackground(true);

  addWidget(pnlEditor_);
  addWidget(pnlPassword_);
  setCurrentWidget(pnlEditor_);
}

void ContentArea::setDocumentView(QWidget* view) {
  // replaceWidget returns the detached old widget, which is deleted here, so callers must not keep
  // pointers to it.
  QWidget* old = spAttachments_->replaceWidget(0, view);
  delete old;
  documentView_ = view;
  spAttachments_->setStretchFactor(0, 1);
}

void ContentArea::setAttachmentList(QWidget* list) {
  // Judged against the splitter, so the answer does not depend on whether the window is on screen
  // yet.
  const bool visible = attachmentList_->isVisibleTo(spAttachments_);
  QWidget* old = spAttachments_->replaceWidget(1, list);
  delete old;
  attachmentList_ = list;
  list->setMinimumHeight(50);
  list->setVisible(visible);
  // QSplitter scales these sizes to its actual height, so the list gets about 150 of every 1150
  // pixels.
  spAttachments_->setSizes({1000, kAttachmentListHeight});
}

}  // namespace reader
