// The window part for the document view, the attachment list and LoadContent.
#include "reader/app/BookController.h"
#include "reader/ui/content/AttachmentPane.h"
#include "reader/ui/content/ContentController.h"
#include "reader/ui/content/DocumentPane.h"
#include "reader/ui/main/ContentArea.h"
#include "reader/ui/main/ErrorReport.h"
#include "reader/ui/main/ReaderActions.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/StatusPanels.h"
#include "reader/ui/main/TfrmQVTReaderMain.h"
#include "reader/ui/parts/ReaderParts.h"

namespace reader {

void installContentPart(ReaderContext& context) {
  auto* pane = new AttachmentPane;
  context.content.setAttachmentList(pane);  // takes ownership
  // The pane starts hidden; the SelectAttachment hook shows it through ShowAttachPane before
  // selecting the attachment.
  pane->hide();
  auto* content = new ContentController(context, *pane, &context.window);
  auto* document = new DocumentPane(context, &context.window);
  // The controller hands each loaded document and its selection to the document pane; the document
  // is moved from the lambda's parameter into showDocument.
  content->showDocument = [document](notesdata::TItemDocument loaded, const TRVSelection& selection) {
    document->showDocument(std::move(loaded), selection);
  };
  context.hooks.SelectAttachment = [content, pane](int32_t aid) {
    content->ShowAttachPane(true);
    pane->SelectAttachment(aid);
  };

  // These hooks let other parts load an item or free the attachment items without knowing the
  // controller; each lambda captures the raw controller pointer, whose object is parented to the
  // window.
  context.hooks.LoadContent = [content](notesdata::TNoteRecord& note, TItemInfo& item) {
    content->LoadContent(note, item);
  };
  context.hooks.FreeAttachItems = [content] { content->FreeAttachItems(); };
  QObject::connect(&context.status, &StatusPanels::doubleClicked, content,
                   [content] { content->StatusBarDblClick(); });
  // Using content as the connection's context drops the connection if the controller is destroyed;
  // on close the attachment items are freed and the pane hidden before the opener is closed.
  QObject::connect(&context.book, &BookController::bookClosing, content, [content] {
    content->FreeAttachItems();
    content->ShowAttachPane(false);
    content->opener().Close();  // the temporary folder goes with everything in it
  });

  ReaderActions& actions = context.actions;
  actions.bind(actions.pmiAtOpen, [content] { guarded([content] { content->pmiAtOpenClick(); }); });
  actions.bind(actions.pmiAtSaveas, [content] { guarded([content] { content->pmiAtSaveasClick(); }); });
  // The attachment menu pops up only when pmAttachment exists, at the click position mapped from
  // the list's viewport to screen coordinates.
  QObject::connect(pane, &QWidget::customContextMenuRequested, pane, [pane, &actions](const QPoint& at) {
    if (actions.pmAttachment) actions.pmAttachment->popup(pane->viewport()->mapToGlobal(at));
  });
}

}  // namespace reader
