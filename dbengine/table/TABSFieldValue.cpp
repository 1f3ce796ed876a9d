// Owned copies and wide-text access of field values.
#include "dbengine/table/TABSFieldValue.h"

namespace dbengine {

TABSFieldValue TABSFieldValue::view(TABSValueKind kind, std::span<const uint8_t> bytes) {
  TABSFieldValue v;
  v.kind_ = kind;
  v.bytes_ = bytes;
  return v;
}

std::u16string TABSFieldValue::AsWideString() const {
  // Two little-endian bytes make each code unit: 0x41 0x00 gives u'A'. The division drops an odd
  // trailing byte.
  std::u16string text(bytes_.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(bytes_[2 * i] | (bytes_[2 * i + 1] << 8));
  return text;
}

TABSFieldValue TABSFieldValue::Detach() const {
  TABSFieldValue copy = *this;
  // An empty value allocates nothing and keeps its empty span.
  if (!bytes_.empty()) {
    // The bytes are copied into a shared string and bytes_ is re-pointed at it. Later copies of
    // the detached value share that string and stay valid.
    copy.owned_ = std::make_shared<const std::string>(AsStringView());
    copy.bytes_ =
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(copy.owned_->data()), copy.owned_->size());
  }
  return copy;
}

}  // namespace dbengine
