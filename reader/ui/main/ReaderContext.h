// ReaderContext: what a part of the window gets when it is installed: the window's shared
// pieces and the hooks through which the tabs and trees reach the document side.
//
// Parts (reader/ui/parts/) set the hooks they provide and connect to the signals they need;
// the main window only creates the pieces and calls each part's install function once.
#pragma once

#include <QColor>
#include <QString>
#include <functional>

#include "notesdata/records/Guid.h"
#include "reader/ui/main/ItemInfo.h"

namespace notesdata {
class Tdm;
class TNoteRecord;
}  // namespace notesdata

namespace reader {

class BookController;
class CategoryImages;
class ContentArea;
class NotebookTabs;
class ReaderActions;
class ReaderSettings;
class StatusPanels;
class TaskDock;
class TfrmQVTReaderMain;
class TreeController;
class WindowState;

// What the tabs, trees and start-up need from the document side. Every hook may be left
// empty; the caller then skips that step.
struct DocumentHooks {
  // Shows the item's document and attachments (the content pane).
  std::function<void(notesdata::TNoteRecord& note, TItemInfo& item)> LoadContent;
  // Records a visit in the navigation history.
  std::function<void(int32_t noteId, int32_t itemId, int32_t imageIndex, const QString& caption)>
      AddToHistory;
  // The document view's current selection, saved into the node left behind.
  std::function<TRVSelection()> CurrentSelection;
  // Empties the document view.
  std::function<void()> ClearDocument;
  // The document view's background colour (invalid: the window colour).
  std::function<void(const QColor&)> SetDocumentBackground;
  // Frees the attachment rows of the shown item and empties the list.
  std::function<void()> FreeAttachItems;
  // Jumps to an item of a notebook (selecting its tab and focusing its node).
  std::function<void(int32_t noteId, int32_t itemId)> JumpToItem;
  // Jumps to the item with the GUID (true when found) and to an anchor in the shown document.
  std::function<bool(const notesdata::TGuid&)> JumpToItemByGuid;
  std::function<bool(const QString&)> GoToCheckpoint;
  // The document view's selected text (for Global Search).
  std::function<QString()> SelectedText;
  // Selects the linear range [start, start + length) of the shown document and scrolls to it.
  std::function<void(int32_t start, int32_t length)> SelectRange;
  // Shows the attachment pane with the attachment selected.
  std::function<void(int32_t attachId)> SelectAttachment;
  // Empties the selection at the very start of the document (the view provides it).
  std::function<void()> MoveCaretToStart;
  // A click on a link whose tag is the argument (the links part provides it; the view calls it).
  std::function<void(const QString& link)> RichViewJump;
  // The hint over a link: the target item's caption for GUID links, else the link itself.
  std::function<QString(const QString& link)> RichViewItemHint;
};

struct ReaderContext {
  TfrmQVTReaderMain& window;
  ReaderActions& actions;
  WindowState& state;
  ReaderSettings& settings;
  NotebookTabs& tabs;
  ContentArea& content;
  TaskDock& dock;
  StatusPanels& status;
  CategoryImages& images;
  notesdata::Tdm& dm;
  BookController& book;
  DocumentHooks hooks;
  TreeController* trees = nullptr;  // set right after the context is made
};

}  // namespace reader
