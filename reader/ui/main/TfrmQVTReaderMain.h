// TfrmQVTReaderMain: the reader's main window. It creates the shared pieces (commands, window
// state, tabs and trees, content area, dock area, status bar), installs the parts, and runs
// the start-up (FormCreate) and close (FormClose) sequences. It holds no logic of its own.
#pragma once

#include <QMainWindow>
#include <memory>

#include "reader/app/CommandLine.h"
#include "reader/app/ReaderSettings.h"

namespace notesdata {
class Tdm;
}

namespace reader {

struct ReaderContext;

class TfrmQVTReaderMain : public QMainWindow {
  Q_OBJECT
 public:
  // `readerPath` is the reader's own program file (its book and its settings file name).
  TfrmQVTReaderMain(notesdata::Tdm& dm, QString readerPath, QWidget* parent = nullptr);
  ~TfrmQVTReaderMain() override;

  // Reads the settings, opens the reader file's own book (or BOOK of the command line) and
  // goes to the item of the item argument. Errors are reported; the window opens anyway.
  void FormCreate(const ReaderArguments& arguments);
  // Closes the book and writes the settings (also when no book was open).
  void FormClose();

  ReaderContext& context() const { return *context_; }
  const QString& readerPath() const { return readerPath_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void applySettings();
  void collectSettings();
  void openStartBook(const ReaderArguments& arguments);
  void goToStartItem(const QString& itemArgument);

  QString readerPath_;
  ReaderSettings settings_;
  std::unique_ptr<ReaderContext> context_;
  bool closed_ = false;
};

}  // namespace reader
