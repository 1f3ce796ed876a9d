// TNoteRecord: one notebook (one tab) as read from NoteTable. The window keeps the tree it
// builds for a notebook on its own side.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "notesdata/records/Color.h"

namespace notesdata {

// Notebook IDs that NoteTable may hold but that are not notebooks.
constexpr int32_t kTemplatesNoteID = 65535;
constexpr int32_t kRecycleBinNoteID = 65536;
// Shown when the stored width is below 1, and always for books without TreeWidth.
constexpr int32_t kDefaultTreeWidth = 150;

constexpr bool IsSpecialNoteID(int32_t id) { return id == kTemplatesNoteID || id == kRecycleBinNoteID; }
constexpr int32_t EffectiveTreeWidth(int32_t stored) { return stored < 1 ? kDefaultTreeWidth : stored; }

class TNoteRecord {
 public:
  // Create(AID, ACaption, ATreeWidth, AImageIndex): the remaining fields take the defaults of a
  // notebook without settings (tree shown, no colours).
  TNoteRecord(int32_t AID, std::u16string ACaption, int32_t ATreeWidth, int32_t AImageIndex);
  // Create(AObj) copies every field.
  TNoteRecord(const TNoteRecord& AObj) = default;
  TNoteRecord& operator=(const TNoteRecord&) = default;

  int32_t ID;
  bool TreeVisible = true;
  int32_t SelectedItemID = 0;
  std::u16string Caption;  // unescaped
  int32_t ImageIndex;      // decoded image index, not the stored code
  TColor TreeBGColor = kClNone;
  TColor EditorBGColor = kClNone;
  int32_t TreeWidth;
  TColor Color = kClNone;
  int32_t TplID = 0;
  int32_t Flag = 0;
  bool Hide = false;

  // The caption in its stored (escaped) form, and the setter that takes a stored value.
  std::u16string EscCaption() const;
  void setEscCaption(std::u16string_view escaped);
};

}  // namespace notesdata
