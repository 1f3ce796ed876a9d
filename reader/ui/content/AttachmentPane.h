// AttachmentPane: the attachment list under the document (lvAttachments) with its splitter
// behaviour, sorting by header clicks, the popup menu's Open and Save..., a double-click to
// open, the status-bar summary, and SelectAttachment for the search results.
#pragma once

#include <QTreeView>
#include <functional>

#include "reader/ui/content/AttachmentListModel.h"

namespace reader {

class AttachmentPane : public QTreeView {
  Q_OBJECT
 public:
  explicit AttachmentPane(QWidget* parent = nullptr);

  AttachmentListModel& list() { return *model_; }

  // The attachment IDs of the selected rows, in row order.
  std::vector<int32_t> selectedAttachments() const;
  // Selection flags per row, for the status text.
  std::vector<bool> selectedRows() const;
  // Shows the pane, clears the selection and selects, focuses and scrolls to the row of `aid`.
  void SelectAttachment(int32_t aid);

 signals:
  // The selection changed (lvAttachmentsChange).
  void selectionChangedByUser();
  // A double-click on a row.
  void openRequested(int32_t aid);
  // Show or hide the pane (SelectAttachment asks to show it).
  void showRequested();

 private:
  AttachmentListModel* model_;
};

}  // namespace reader
