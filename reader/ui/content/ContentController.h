// ContentController: LoadContent and everything around the shown item's attachments: the
// attachment rows and pane (Auto Show / Keep Hidden, status-bar double-click), the status-bar
// summary, the Open and Save... commands, and the item password for encrypted attachments.
// The document itself goes to the document view through `showDocument` when a view is
// installed.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "notesdata/cipher/ItemPassword.h"
#include "notesdata/dm/ItemDocument.h"
#include "reader/ui/content/AttachmentOpener.h"
#include "reader/ui/main/ItemInfo.h"

namespace notesdata {
class TNoteRecord;
}

namespace reader {

struct ReaderContext;
class AttachmentPane;

class ContentController : public QObject {
  Q_OBJECT
 public:
  ContentController(ReaderContext& context, AttachmentPane& pane, QObject* parent);

  // Hooks of the document view: show a loaded document (and restore the item's selection).
  std::function<void(notesdata::TItemDocument document, const TRVSelection& selection)> showDocument;

  void LoadContent(notesdata::TNoteRecord& note, TItemInfo& item);
  void ShowAttachPane(bool show);
  void FreeAttachItems();
  void OpenAttachment(int32_t aid, bool encrypted);
  void pmiAtOpenClick();
  void pmiAtSaveasClick();
  void StatusBarDblClick();
  // The checked item password, asking for it when none is remembered; none on Cancel.
  std::optional<std::string> itemPassword();
  AttachmentOpener& opener() { return opener_; }

 private:
  void refreshStatus();

  ReaderContext& context_;
  AttachmentPane& pane_;
  notesdata::ItemPassword password_;
  AttachmentOpener opener_;
};

}  // namespace reader
