// Reading an embedded object's kind, presentation and native data from its storage.
#include "richdoc/ole/OleObject.h"

#include <array>
#include <cstdio>

#include "richdoc/ole/BdocHeader.h"
#include "richdoc/ole/CompObjStream.h"
#include "richdoc/ole/CompoundFile.h"
#include "richdoc/ole/DibPicture.h"
#include "richdoc/ole/OleByteReader.h"
#include "richdoc/ole/OleFormatError.h"

namespace richdoc::ole {

namespace {

// The stream name begins with code unit 1.
constexpr std::u16string_view kOle10Native = u"\u0001Ole10Native";

std::string classIdText(const std::array<uint8_t, 16>& id) {
  char text[40];
  // The first three fields are printed byte-reversed, as little-endian values, and the last eight
  // bytes in stored order. The 38 characters and the NUL fit in the 40-char buffer.
  std::snprintf(text, sizeof text, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                id[3], id[2], id[1], id[0], id[5], id[4], id[7], id[6], id[8], id[9], id[10], id[11], id[12],
                id[13], id[14], id[15]);
  return text;
}

std::string suffixFor(const std::string& progId) {
  static constexpr std::pair<std::string_view, std::string_view> kKnown[] = {
      {"Word.Document", ".doc"},   {"Excel.Sheet", ".xls"},      {"Excel.Chart", ".xls"},
      {"PowerPoint.Show", ".ppt"}, {"PowerPoint.Slide", ".ppt"}, {"Visio.Drawing", ".vsd"},
      {"MSGraph.Chart", ".ole"},   {"Equation.3", ".ole"}};
  // Matching is by prefix in table order, so "Excel.Sheet.8" gives ".xls". A class name that
  // matches no entry gets ".ole".
  for (const auto& [prefix, suffix] : kKnown) {
    if (std::string_view(progId).starts_with(prefix)) return std::string(suffix);
  }
  return ".ole";
}

// Picks the presentation drawn for `aspect`: one of that aspect, else the first one.
std::optional<OlePresentation> readPresentation(const CompoundFile& file, int32_t aspect) {
  std::optional<OlePresentation> chosen;
  int looked = 0;
  for (uint32_t index : file.directory().children(CompoundFile::kRoot)) {
    const DirectoryEntry& entry = file.directory().entry(index);
    if (entry.type != EntryType::kStream || !entry.name.starts_with(PresentationStream::kNamePrefix))
      continue;
    // Only streams with the presentation prefix are counted. At the 17th such stream the loop
    // stops before reading it.
    if (++looked > OleObject::kMaxPresentations) break;
    const auto bytes = file.readStream(index);
    const PresentationStream stream = PresentationStream::decode(bytes);
    // A later stream replaces the chosen one only when it has the wanted aspect and the chosen one
    // does not. With aspect 1 and streams of aspects 4 and then 1, the second stream wins.
    if (chosen && !(stream.aspect == aspect && chosen->aspect != aspect)) continue;
    OlePresentation p;
    p.format = stream.format;
    p.aspect = stream.aspect;
    p.widthHimetric = stream.widthHimetric;
    p.heightHimetric = stream.heightHimetric;
    // A DIB that fails to decode raises out of this function, so no presentation is returned, not
    // even one chosen earlier.
    if (p.format == PresentationFormat::kDib) p.bmpFile = DibPicture::decode(stream.data).bmpFile;
    chosen = std::move(p);
  }
  return chosen;
}

std::vector<uint8_t> nativePayload(const std::vector<uint8_t>& stream) {
  OleByteReader reader(stream, "Ole10Native stream");
  // A 4-byte length followed by that many payload bytes. A length past the end of the stream
  // raises.
  const auto payload = reader.bytes(reader.u32());
  return {payload.begin(), payload.end()};
}

}  // namespace

OleObject OleObject::load(std::span<const uint8_t> storage, int32_t drawAspect) {
  OleObject object;
  object.drawAspect = drawAspect;
  try {
    const CompoundFile file(storage);
    if (auto compObj = file.readRootStream(CompObjStream::kName)) {
      const CompObjStream kind = CompObjStream::decode(*compObj);
      object.userType = kind.userType;
      object.className = !kind.progId.empty() ? kind.progId : kind.userType;
    }
    if (object.className.empty()) object.className = classIdText(file.directory().root().classId);
    try {  // a damaged picture costs the picture, not the object
      object.presentation = readPresentation(file, drawAspect);
    } catch (const OleFormatError& e) {
      object.presentationError = e.what();
    }
    if (auto native = file.readRootStream(kOle10Native)) {
      object.saveData = nativePayload(*native);
      object.saveSuffix = ".bin";
    } else {
      // Without a native stream, the whole compound-file image is what gets saved.
      object.saveData.assign(storage.begin(), storage.end());
      object.saveSuffix = suffixFor(object.className);
    }
    object.valid = true;
  } catch (const OleFormatError& e) {
    // The object is reset so that no partly filled fields survive a failure. Only drawAspect and
    // the error are kept.
    object = OleObject{};
    object.drawAspect = drawAspect;
    object.error = e.what();
  } catch (const std::bad_alloc&) {
    object = OleObject{};
    object.drawAspect = drawAspect;
    object.error = "OLE object is too large";
  }
  return object;
}

// Only BdocHeader::decode can raise OleFormatError here, because load catches its own. On a header
// error, drawAspect keeps its default of 1.
OleObject OleObject::loadData(std::span<const uint8_t> data, bool oldStreamFormat) {
  try {
    const BdocHeader header = BdocHeader::decode(data, oldStreamFormat);
    return load(header.storage, header.drawAspect);
  } catch (const OleFormatError& e) {
    OleObject object;
    object.error = e.what();
    return object;
  }
}

}  // namespace richdoc::ole
