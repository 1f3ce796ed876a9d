// Structure versions of a notes book (HeadTable.Version; 0 when the book has no HeadTable).
// Each version adds columns to the previous one:
//   0  no HeadTable; NoteTable without TreeWidth; ID of item tables and AID of Attach not auto-increment
//   1  HeadTable (Version, ActiveNoteIndex, FileProp); NoteTable.TreeWidth
//   2  nothing
//   3  HeadTable Bits, Tags, NotePass, NotePassHint; NoteTable CDate, Color, Encrypt, Guid;
//      item tables and Attach: first column auto-increment; item tables CDate, MDate, Tags, Flag,
//      IsCheck, Lock, Encrypt, Guid
//   4  NoteTable TplID, Flag, Hide; item tables (not the recycle bin) Remind, ADate
#pragma once

#include <cstdint>

namespace notesdata {

constexpr int32_t kNoHeadTableVersion = 0;
constexpr int32_t kCurrentStructVersion = 4;

// Books of a later structure are refused: their columns may mean something this reader does
// not know.
constexpr bool IsStructVersionReadable(int32_t version) { return version <= kCurrentStructVersion; }

// The notebook tree width is stored from version 1 on; earlier books show the default width.
constexpr bool HasStoredTreeWidth(int32_t version) { return version >= 1; }

// Item passwords, encryption, tags and GUIDs exist from version 3 on.
constexpr bool HasItemSecurityAndTags(int32_t version) { return version >= 3; }

}  // namespace notesdata
