// The enabling and marking of every command of the reader window as one function of the
// window's state, run whenever the application is idle. The window maps each ReaderCommand to
// its action; no command is enabled or disabled anywhere else.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace notesdata {

enum class ReaderCommand {
  FileOpen,          // "&Open..."
  FileClose,         // "&Close"
  FileExit,          // "E&xit"
  FilePrint,         // "&Print..."
  FilePrintPreview,  // "P&rint Preview..."
  EditCopy,          // "&Copy"
  EditSelectAll,     // "Select &All"
  EditFind,          // "&Find..."
  EditSearchGlobal,  // "&Global Search..."
  ViewToolbar,       // "Toolbar" (marked)
  ViewStatusbar,     // "Statusbar" (marked)
  ViewHand,          // "&Hand Tool"
  AutoScroll,        // "Auto Scroll"
  TreeGoBack,        // "Go &Back"
  TreeGoForward,     // "Go &Forward"
  FirstItem,         // "First Item"
  PreviousItem,      // "Prev Item"
  NextItem,          // "Next Item"
  LastItem,          // "Last Item"
  NavDocBeginning,   // "Beginning of Page"
  NavDocEnd,         // "End of Page"
};
inline constexpr size_t kReaderCommandCount = static_cast<size_t>(ReaderCommand::NavDocEnd) + 1;

// What the rules look at.
struct WindowState {
  bool Connected = false;  // the book's database is connected
  bool CanGoBack = false;  // of the navigation history
  bool CanGoForward = false;
  bool DisablePrint = false;  // the book forbids printing
  bool DisableCopy = false;   // the book forbids copying
  bool ToolbarVisible = true;
  bool StatusbarVisible = true;
};

struct CommandState {
  bool Enabled = true;
  std::optional<bool> Checked;  // only for the marked commands
};

CommandState ActionList1Update(ReaderCommand command, const WindowState& state);

// Every command's state, indexed by ReaderCommand.
std::array<CommandState, kReaderCommandCount> ActionList1Update(const WindowState& state);

}  // namespace notesdata
