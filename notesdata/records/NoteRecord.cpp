// TNoteRecord construction and the escaped caption property.
#include "notesdata/records/NoteRecord.h"

#include "notesdata/records/TextEscaping.h"

namespace notesdata {

// TreeWidth is kept as given, even below 1; EffectiveTreeWidth gives the default width when it is
// shown.
TNoteRecord::TNoteRecord(int32_t AID, std::u16string ACaption, int32_t ATreeWidth, int32_t AImageIndex)
    : ID(AID), Caption(std::move(ACaption)), ImageIndex(AImageIndex), TreeWidth(ATreeWidth) {}

// Caption holds the unescaped text, so this getter and setEscCaption convert on every call.
std::u16string TNoteRecord::EscCaption() const { return EscapeText(Caption); }

void TNoteRecord::setEscCaption(std::u16string_view escaped) { Caption = UnescapeText(escaped); }

}  // namespace notesdata
