// The command enabling rules.
#include "notesdata/links/CommandRules.h"

namespace notesdata {

CommandState ActionList1Update(ReaderCommand command, const WindowState& state) {
  // `c` gates every command except Open, Exit and the two view toggles, which stay enabled without
  // a book.
  const bool c = state.Connected;
  switch (command) {
    case ReaderCommand::FileOpen:
    case ReaderCommand::FileExit:
      // An empty Checked means the action has no check mark to set.
      return {true, std::nullopt};
    case ReaderCommand::ViewToolbar:
      return {true, state.ToolbarVisible};
    case ReaderCommand::ViewStatusbar:
      return {true, state.StatusbarVisible};
    case ReaderCommand::TreeGoBack:
      return {c && state.CanGoBack, std::nullopt};
    case ReaderCommand::TreeGoForward:
      return {c && state.CanGoForward, std::nullopt};
    case ReaderCommand::FilePrint:
    case ReaderCommand::FilePrintPreview:
      // Print and Preview share one rule, so a book that forbids printing also blocks the preview.
      return {c && !state.DisablePrint, std::nullopt};
    case ReaderCommand::EditCopy:
    case ReaderCommand::EditSelectAll:
      return {c && !state.DisableCopy, std::nullopt};
    case ReaderCommand::FileClose:
    case ReaderCommand::EditFind:
    case ReaderCommand::EditSearchGlobal:
    case ReaderCommand::ViewHand:
    case ReaderCommand::AutoScroll:
    case ReaderCommand::FirstItem:
    case ReaderCommand::PreviousItem:
    case ReaderCommand::NextItem:
    case ReaderCommand::LastItem:
    case ReaderCommand::NavDocBeginning:
    case ReaderCommand::NavDocEnd:
      return {c, std::nullopt};
  }
  // Reached only by a value outside the enumerators, for example one cast from an out-of-range
  // number.
  return {c, std::nullopt};
}

std::array<CommandState, kReaderCommandCount> ActionList1Update(const WindowState& state) {
  std::array<CommandState, kReaderCommandCount> states{};
  // This relies on the enumerators running from 0 to NavDocEnd without gaps, so each index maps to
  // one command.
  for (size_t i = 0; i < kReaderCommandCount; ++i)
    states[i] = ActionList1Update(static_cast<ReaderCommand>(i), state);
  return states;
}

}  // namespace notesdata
