// BookController: opening and closing the notes book and filling the tabs and trees from it
// (OpenNotesFile, LoadNotesBook, CloseNotesFile, UpdateTitle). Parts that hold per-book state
// connect to bookOpened / bookClosing and release it there.
//
// Engine errors are not caught except 30445 (the file password dialog was cancelled); they
// reach the caller with the book closed again.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace notesdata {
class Tdm;
}

namespace reader {

class CategoryImages;
class NotebookTabs;
class WindowState;

inline constexpr char kReaderCaption[] = "Quillvault Reader";
inline constexpr char kHigherVersionMessage[] =
    "This File was created by the higher version of Quillvault.\r"
    "Please download the latest version application to open it!";

class BookController : public QObject {
  Q_OBJECT
 public:
  BookController(notesdata::Tdm& dm, NotebookTabs& tabs, CategoryImages& images, WindowState& state,
                 QObject* parent = nullptr);

  // How messages reach the user (information icon, caption "Quillvault Reader"); tests replace it.
  std::function<void(const QString& text)> showInformation;

  void OpenNotesFile(const QString& fileName);
  void CloseNotesFile();
  // Fills the window from the connected book; false when the book is refused.
  bool LoadNotesBook();
  void UpdateTitle();

  int32_t structVersion() const { return structVersion_; }

 signals:
  // The book is loaded and shown (tags, history and the like fill themselves).
  void bookOpened();
  // The book is about to be closed: release every per-book object (runs before the trees go).
  void bookClosing();
  void bookClosed();
  // UpdateTitle: the window caption and the application title.
  void titleChanged(const QString& caption, const QString& applicationTitle);

 private:
  notesdata::Tdm& dm_;
  NotebookTabs& tabs_;
  CategoryImages& images_;
  WindowState& state_;
  int32_t structVersion_ = 0;
};

}  // namespace reader
