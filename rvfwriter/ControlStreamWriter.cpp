// Component streams of the two control classes.
#include "rvfwriter/ControlStreamWriter.h"

#include "richdoc/model/TMyShockwaveFlash.h"
#include "richdoc/model/TOleContainer.h"
#include "rvfwriter/PropertyStreamWriter.h"

namespace rvfwriter {

using namespace richdoc;

namespace {

// Writes only the properties that differ from a default-constructed TOleContainer, apart from
// OldStreamFormat, which is written only when true. An empty Storage ends the method before any
// Data property is written.
void writeOle(PropertyStreamWriter& w, const TOleContainer& ole) {
  const TOleContainer d;
  if (ole.AllowInPlace != d.AllowInPlace) {
    w.writeName("AllowInPlace");
    w.writeBoolean(ole.AllowInPlace);
  }
  if (ole.AutoActivate != d.AutoActivate) {
    w.writeName("AutoActivate");
    w.writeIdent(enumName(ole.AutoActivate));
  }
  if (ole.BorderStyle != d.BorderStyle) {
    w.writeName("BorderStyle");
    w.writeIdent(enumName(ole.BorderStyle));
  }
  if (ole.OldStreamFormat) {
    w.writeName("OldStreamFormat");
    w.writeBoolean(true);
  }
  if (ole.SizeMode != d.SizeMode) {
    w.writeName("SizeMode");
    w.writeIdent(enumName(ole.SizeMode));
  }
  if (ole.Storage.empty()) return;
  // The Data value is built in its own writer: the 4 bytes "BDOC", DrawAspect as u32, the storage
  // length as u32, then the storage bytes. writeBinary then adds its own type byte and u32 length
  // around all of it.
  PropertyStreamWriter data;
  for (char c : std::string_view("BDOC")) data.writeByte(static_cast<uint8_t>(c));
  data.writeU32(static_cast<uint32_t>(ole.DrawAspect));
  data.writeU32(static_cast<uint32_t>(ole.Storage.size()));
  data.writeRaw(ole.Storage);
  w.writeName("Data");
  w.writeBinary(data.bytes());
}

// SrcType is omitted when it equals kEmbedded, and SrcURL when it is empty. FlashMovie carries its
// own u32 length inside the binary value, so a 1000-byte movie is stored as a 1004-byte binary
// whose first 4 bytes read 1000.
void writeFlash(PropertyStreamWriter& w, const TMyShockwaveFlash& flash) {
  if (flash.FSrcType != TMyShockwaveFlash::kEmbedded) {
    w.writeName("SrcType");
    w.writeInteger(flash.FSrcType);
  }
  if (!flash.FSrcURL.empty()) {
    w.writeName("SrcURL");
    w.writeString(flash.FSrcURL);
  }
  if (flash.FStream.empty()) return;
  PropertyStreamWriter data;
  data.writeU32(static_cast<uint32_t>(flash.FStream.size()));
  data.writeRaw(flash.FStream);
  w.writeName("FlashMovie");
  w.writeBinary(data.bytes());
}

}  // namespace

// Geometry is always written; Visible is written only when false. Then come any class-specific
// properties, then the end of the property list. The children list is closed at once, because
// controls carry no child components.
std::vector<uint8_t> writeControlStream(const TControl& control) {
  PropertyStreamWriter w;
  w.writeSignature();
  w.writeComponentHeader(control.ClassName, control.Name);
  w.writeName("Left");
  w.writeInteger(control.Left);
  w.writeName("Top");
  w.writeInteger(control.Top);
  w.writeName("Width");
  w.writeInteger(control.Width);
  w.writeName("Height");
  w.writeInteger(control.Height);
  if (!control.Visible) {
    w.writeName("Visible");
    w.writeBoolean(false);
  }
  // Both casts are tried, so an object of a class derived from both would get both property
  // groups, OLE first.
  if (auto* ole = dynamic_cast<const TOleContainer*>(&control)) writeOle(w, *ole);
  if (auto* flash = dynamic_cast<const TMyShockwaveFlash*>(&control)) writeFlash(w, *flash);
  w.endProperties();
  w.endChildren();
  return w.take();
}

}  // namespace rvfwriter
