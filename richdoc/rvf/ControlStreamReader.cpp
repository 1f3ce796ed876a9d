// Property bindings of the two control classes and the decoding of their data properties.
#include "richdoc/rvf/ControlStreamReader.h"

#include <algorithm>
#include <cstring>

#include "richdoc/model/TMyShockwaveFlash.h"
#include "richdoc/model/TOleContainer.h"
#include "richdoc/ole/BdocHeader.h"
#include "richdoc/ole/CompoundFile.h"
#include "richdoc/ole/OleFormatError.h"
#include "richdoc/props/ComponentReader.h"
#include "richdoc/props/PropertyBinder.h"

namespace richdoc::rvf {

namespace {

using props::IntegerIdents;
using props::PropertyReader;

// memcpy copies the four bytes in host order and needs no alignment at the given offset.
int32_t loadI32(std::span<const uint8_t> bytes, size_t offset) {
  int32_t value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);  // callers checked the size first
  return value;
}

// The header and the storage behind it are checked as the platform does when it loads the
// object: a storage that does not open fails the control.
void readOleData(PropertyReader& reader, TOleContainer& ole) {
  // The view points into the control stream; a failed read has already recorded its error.
  const auto data = reader.readBinary();
  if (reader.failed()) return;
  try {
    // decode reads ole.OldStreamFormat as it stands now, so that property takes effect only if it
    // comes before "Data" in the stream.
    const ole::BdocHeader header = ole::BdocHeader::decode(data, ole.OldStreamFormat);
    // The storage is opened only to check it; ole's fields are assigned after both steps succeed,
    // so a failure leaves them unchanged.
    const ole::CompoundFile storage(header.storage);
    ole.DrawAspect = header.drawAspect;
    ole.Storage.assign(header.storage.begin(), header.storage.end());
  } catch (const ole::OleFormatError& e) {
    // The message becomes the reader's sticky error, which readControlStream hands to its caller.
    reader.fail(e.what());
  }
}

//   OFFSET SIZE FIELD
//   0      4    Length (signed); 0 or less: no movie
//   4      n    the movie file
void readFlashMovie(PropertyReader& reader, TMyShockwaveFlash& flash) {
  const auto data = reader.readBinary();
  if (reader.failed()) return;
  // Fewer than four bytes cannot hold the length field.
  if (data.size() < 4) return reader.fail(props::kReadError);
  const int32_t length = loadI32(data, 0);
  // Zero or a negative length means no movie: FStream keeps its value and the reader does not
  // fail.
  if (length <= 0) return;
  const auto movie = data.subspan(4);
  // For 10 bytes of data, 6 follow the length: a length of 8 fails, while a length of 5 copies the
  // first 5 and ignores the last byte.
  if (static_cast<size_t>(length) > movie.size()) return reader.fail(props::kReadError);
  flash.FStream.assign(movie.begin(), movie.begin() + length);
}

// The binder holds references into the control's fields, so a target must not outlive the control
// it was built for.
class ControlTarget : public props::ComponentTarget {
 public:
  explicit ControlTarget(TControl& control) {
    binder_.integer("Left", control.Left)
        .integer("Top", control.Top)
        .integer("Width", control.Width)
        .integer("Height", control.Height)
        .boolean("Visible", control.Visible);
    // Class-specific names are bound only for the dynamic type; names a target lacks return false
    // and are skipped under the kSkip policy.
    if (auto* ole = dynamic_cast<TOleContainer*>(&control)) {
      binder_.boolean("AllowInPlace", ole->AllowInPlace)
          .boolean("AllowActiveDoc", ole->AllowActiveDoc)
          .enumeration("AutoActivate", ole->AutoActivate, EnumInfo<TAutoActivate>::names)
          .boolean("AutoVerbMenu", ole->AutoVerbMenu)
          .enumeration("BorderStyle", ole->BorderStyle, EnumInfo<TBorderStyle>::names)
          .boolean("CopyOnSave", ole->CopyOnSave)
          .boolean("OldStreamFormat", ole->OldStreamFormat)
          .enumeration("SizeMode", ole->SizeMode, EnumInfo<TSizeMode>::names)
          .integer("Color", ole->Color, IntegerIdents::kColor)
          .custom("Data", [ole](PropertyReader& r) { readOleData(r, *ole); });
    } else if (auto* flash = dynamic_cast<TMyShockwaveFlash*>(&control)) {
      binder_.integer("SrcType", flash->FSrcType)
          .string("SrcURL", flash->FSrcURL)
          .custom("FlashMovie", [flash](PropertyReader& r) { readFlashMovie(r, *flash); });
    }
  }

  bool readProperty(std::string_view name, PropertyReader& reader) override {
    return binder_.readProperty(name, reader);
  }

 private:
  props::PropertyBinder binder_;
};

}  // namespace

std::unique_ptr<TControl> createControl(ControlClass controlClass) {
  switch (controlClass) {
    case ControlClass::kOleContainer:
      return std::make_unique<TOleContainer>();
    case ControlClass::kShockwaveFlash:
      return std::make_unique<TMyShockwaveFlash>();
  }
  return nullptr;
}

bool readControlStream(std::span<const uint8_t> stream, std::shared_ptr<TControl>& control,
                       std::string* error, int* skipped) {
  // The steps run in order: signature, header, class resolution, body. The sticky error of any
  // step stops the later ones from reading.
  props::PropertyReader reader(stream);
  props::ComponentReader components(reader, props::UnknownPolicy::kSkip);
  std::optional<props::ComponentHeader> header;
  if (components.readSignature()) header = components.readHeader();
  // A control the caller supplied is used as it is; the header's class name is looked up only when
  // there is none.
  if (header && !control) {
    if (auto controlClass = findControlClass(header->className)) {
      control = createControl(*controlClass);
    } else {
      // The failure names the class. Any control created before a later failure stays in
      // `control`, and ControlRecordReader resets it.
      reader.fail(std::string(props::kClassNotFound) + ": " + header->className);
    }
  }
  if (header && control) {
    ControlTarget target(*control);
    components.readBody(target);
  }
  if (reader.failed()) {
    if (error) *error = reader.error();
    return false;
  }
  // The count of skipped unknown properties is reported only on success; ControlRecordReader turns
  // it into rvfwUnknownCtrlProperties.
  if (skipped) *skipped = reader.unknownSkipped();
  control->Name = header->name;
  // The whole stream is copied, so the control does not depend on the lifetime of the caller's
  // span.
  control->ComponentStream.assign(stream.begin(), stream.end());
  return true;
}

}  // namespace richdoc::rvf
