// Reading and loading item documents.
#include "notesdata/dm/ItemDocument.h"

#include "notesdata/cipher/ContentCipher.h"
#include "notesdata/dm/BlobByteSource.h"
#include "richdoc/rvf/RVFReader.h"

namespace notesdata {
namespace {

// Copy buffer for unciphered values: only this much is allocated, whatever size the BLOB claims.
constexpr size_t kBlobReadChunk = 64 * 1024;

// Hands the stream back through FreeBLOBStream when the scope ends, also by exception, which
// closes the shared query and clears its BLOB-out flag.
class BlobLease {
 public:
  BlobLease(Tdm& dm, BlobStream stream) : dm_(dm), stream_(std::move(stream)) {}
  ~BlobLease() { dm_.FreeBLOBStream(std::move(stream_)); }
  BlobLease(const BlobLease&) = delete;
  BlobLease& operator=(const BlobLease&) = delete;
  dbengine::TABSCompressedBLOBStream& operator*() { return *stream_; }

 private:
  Tdm& dm_;
  BlobStream stream_;
};

}  // namespace

std::vector<uint8_t> ReadBlobValue(Tdm& dm, BlobStream stream, std::optional<std::string_view> password) {
  // The lease is built first, so a throwing decipher or read still returns the stream.
  BlobLease lease(dm, std::move(stream));
  // Declared after the lease, so it is destroyed first and never refers to a freed stream.
  BlobByteSource source(*lease);
  VectorSink sink;
  if (password) {
    DecryptContent(source, *password, sink, dm.Salt());
    return sink.take();
  }
  // read returns 0 only at the end, which ends the loop; a short read just continues.
  std::vector<uint8_t> chunk(kBlobReadChunk);
  while (size_t got = source.read(chunk)) sink.write({chunk.data(), got});
  return sink.take();
}

std::vector<uint8_t> ReadItemStream(Tdm& dm, int32_t ANoteID, int32_t AItemID,
                                    std::optional<std::string_view> password) {
  return ReadBlobValue(dm, dm.GetRVFData(ANoteID, AItemID), password);
}

TItemDocument LoadItemDocument(std::span<const uint8_t> stream, DocumentLoad mode) {
  TItemDocument result;
  // Style is made first because Document is built on Style.get().
  result.Style = std::make_unique<richdoc::TRVStyle>(richdoc::TRVStyle::readerInitialStyle());
  result.Document = std::make_unique<richdoc::TRVRootData>(result.Style.get());
  richdoc::RVFReadSettings settings;
  settings.TextOnly = mode == DocumentLoad::kTextOnly;
  const richdoc::rvf::RVFLoadResult loaded =
      richdoc::rvf::LoadRVFFromStream(*result.Document, stream, settings);
  result.Complete = loaded.ok;
  result.Warnings = loaded.warnings;
  return result;
}

TItemDocument ReadItemDocument(Tdm& dm, int32_t ANoteID, int32_t AItemID,
                               std::optional<std::string_view> password, DocumentLoad mode) {
  // The bytes are fully read and the BLOB handed back before parsing, so the shared query is free
  // again while the document loads.
  const std::vector<uint8_t> stream = ReadItemStream(dm, ANoteID, AItemID, password);
  return LoadItemDocument(stream, mode);
}

}  // namespace notesdata
