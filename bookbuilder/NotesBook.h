// A notes book held in memory, in plain values (captions unescaped, image indexes decoded,
// documents and attachment files unenciphered and unpacked); NotesBookWriter turns it into a
// database image. Nullable columns are optionals; nullopt is stored as NULL.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "notesdata/records/Color.h"
#include "notesdata/records/Guid.h"
#include "notesdata/records/QVBookmark.h"

namespace bookbuilder {

struct BookItem {
  int32_t ID = 0;
  int32_t ParentID = 0;
  int32_t ItemOrder = 0;
  std::u16string Caption;
  int32_t ImageIndex = 0;
  int32_t SelectedIndex = 0;
  notesdata::TColor TextColor = notesdata::kClNone;
  notesdata::TColor TextBGColor = notesdata::kClNone;
  int32_t TextFontStyle = 0;
  std::vector<uint8_t> RVFData;  // the RVF stream; empty = NULL
  double CDate = 0;
  double MDate = 0;
  std::vector<std::u16string> Tags;
  int32_t Flag = 0;
  bool IsCheck = false;
  bool Lock = false;
  bool Encrypt = false;  // RVFData and the attachments' Data are enciphered with the book's item password
  notesdata::TGuid Guid;
  double DelDate = 0;  // recycle bin only
};

struct BookNotebook {
  int32_t ID = 0;
  bool TreeVisible = true;
  int32_t SelectedItemID = 0;
  int32_t NoteOrder = 0;
  std::u16string Caption;
  int32_t ImageIndex = 0;
  notesdata::TColor TreeBGColor = notesdata::kClNone;
  notesdata::TColor EditorBGColor = notesdata::kClNone;
  int32_t TreeWidth = 150;
  double CDate = 0;
  std::optional<notesdata::TColor> Color;
  bool Encrypt = false;
  notesdata::TGuid Guid;
  int32_t TplID = 0;
  int32_t Flag = 0;
  bool Hide = false;
  std::vector<BookItem> Items;  // stored in this order
  bool HasItemTable = true;     // false: the notebook row names a table the book lacks
};

struct BookAttachment {
  int32_t AID = 0;
  int32_t PID = 0;
  int32_t NID = 0;
  std::u16string Name;
  std::optional<std::u16string> Cmt;
  std::u16string T;
  std::vector<uint8_t> File;  // the plain file; packed, and enciphered when the item is, unless a link
  std::optional<std::vector<uint8_t>> StoredData;  // replaces the Data value as given (damaged data)
  std::optional<int64_t> S;                        // default: the file's size
  std::optional<int64_t> PS;                       // default: the stored size
  double CDate = 0;
  double MDate = 0;
  int32_t Flag = 0;  // bit 0: link
};

struct NotesBook {
  int32_t Version = 4;  // 0: no HeadTable
  bool HasHeadRow = true;
  int32_t ActiveNoteIndex = -1;
  std::optional<std::u16string> FileProp;
  int32_t Bits = 0;
  std::vector<std::u16string> Tags;
  std::vector<notesdata::TQVBookmark> Bookmarks;
  std::optional<std::string> ItemPassword;  // UTF-8; nullopt: NotePass is NULL
  std::optional<std::u16string> ItemPasswordHint;
  std::vector<BookNotebook> Notebooks;     // NoteTable rows in stored order
  std::optional<BookNotebook> Templates;   // Table65535 (ID forced), with a NoteTable row
  std::optional<BookNotebook> RecycleBin;  // Table65536 (ID forced), with a NoteTable row
  bool HasAttachTable = true;
  std::vector<BookAttachment> Attachments;
  std::vector<std::vector<uint8_t>> Images;  // ImageTable rows (BMP streams); none = no table
};

}  // namespace bookbuilder
