// ContentArea: the right-hand side of the tab control. It shows either the document panel
// pnlEditor (the document view, the splitter spAttachments and the attachment list below it)
// or the empty panel pnlPassword that stands in for an encrypted item.
//
// The document view and the attachment list are supplied by the content part; until then
// their places hold empty widgets.
#pragma once

#include <QSplitter>
#include <QStackedWidget>

namespace reader {

class ContentArea : public QStackedWidget {
  Q_OBJECT
 public:
  explicit ContentArea(QWidget* parent = nullptr);

  // Puts `view` (taking ownership) into the document slot / the attachment slot, replacing
  // what was there.
  void setDocumentView(QWidget* view);
  void setAttachmentList(QWidget* list);
  QWidget* documentView() const { return documentView_; }
  QWidget* attachmentList() const { return attachmentList_; }

  QWidget* pnlEditor() const { return pnlEditor_; }
  QWidget* pnlPassword() const { return pnlPassword_; }
  QSplitter* spAttachments() const { return spAttachments_; }

  void showEditor() { setCurrentWidget(pnlEditor_); }
  void showPasswordPane() { setCurrentWidget(pnlPassword_); }
  bool passwordPaneShown() const { return currentWidget() == pnlPassword_; }

 private:
  QSplitter* spAttachments_;
  QWidget* pnlEditor_;
  QWidget* pnlPassword_;
  QWidget* documentView_;
  QWidget* attachmentList_;
};

}  // namespace reader
