// WindowState: the few facts about the window that decide which commands are available (the
// main window's flags and what the panes report). Panes write it; ReaderActions reads it in
// one place. Every setter that changes a value emits changed().
#pragma once

#include <QObject>

namespace reader {

class WindowState : public QObject {
  Q_OBJECT
 public:
  explicit WindowState(QObject* parent = nullptr) : QObject(parent) {}

  // The book's database is connected ("C" of the update rule).
  bool connected() const { return connected_; }
  void setConnected(bool value) { set(connected_, value); }
  // The start-up opening of the reader file's own book returned normally: File Open/Close
  // and the tree panel command stay hidden for the rest of the run.
  bool bookCarried() const { return bookCarried_; }
  void setBookCarried(bool value) { set(bookCarried_, value); }

  // Restrictions of the open book (HeadTable.Bits).
  bool DisablePrint() const { return disablePrint_; }
  void setDisablePrint(bool value) { set(disablePrint_, value); }
  bool DisableCopy() const { return disableCopy_; }
  void setDisableCopy(bool value) { set(disableCopy_, value); }

  // Navigation history.
  bool canGoBack() const { return canGoBack_; }
  void setCanGoBack(bool value) { set(canGoBack_, value); }
  bool canGoForward() const { return canGoForward_; }
  void setCanGoForward(bool value) { set(canGoForward_, value); }

  // View tools.
  bool autoScroll() const { return autoScroll_; }
  void setAutoScroll(bool value) { set(autoScroll_, value); }
  bool handTool() const { return handTool_; }
  void setHandTool(bool value) { set(handTool_, value); }

  // Bars (the marks of the Toolbar and Statusbar commands follow them).
  bool toolbarVisible() const { return toolbarVisible_; }
  void setToolbarVisible(bool value) { set(toolbarVisible_, value); }
  bool statusbarVisible() const { return statusbarVisible_; }
  void setStatusbarVisible(bool value) { set(statusbarVisible_, value); }

  // Attachment list: at least one row selected; "Auto Show" (true) or "Keep Hidden".
  bool attachmentSelected() const { return attachmentSelected_; }
  void setAttachmentSelected(bool value) { set(attachmentSelected_, value); }
  bool attachAuto() const { return attachAuto_; }
  void setAttachAuto(bool value) { set(attachAuto_, value); }

  // Transient flags: a visit records no history entry / a tab change loads no content.
  // They change no command, so they emit nothing.
  bool NotAddToHistory = false;
  bool NotLoadContent = false;

 signals:
  void changed();

 private:
  void set(bool& field, bool value) {
    if (field == value) return;
    field = value;
    emit changed();
  }

  bool connected_ = false;
  bool bookCarried_ = false;
  bool disablePrint_ = false;
  bool disableCopy_ = false;
  bool canGoBack_ = false;
  bool canGoForward_ = false;
  bool autoScroll_ = false;
  bool handTool_ = false;
  bool toolbarVisible_ = true;
  bool statusbarVisible_ = true;
  bool attachmentSelected_ = false;
  bool attachAuto_ = true;
};

// Sets a transient flag for the life of the guard and lowers it again, also on failure.
class FlagGuard {
 public:
  explicit FlagGuard(bool& flag, bool value = true) : flag_(flag) { flag_ = value; }
  ~FlagGuard() { flag_ = false; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;

 private:
  bool& flag_;
};

}  // namespace reader
