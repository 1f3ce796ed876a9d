// zlib and bzip2 decoding of BLOB blocks through the codecs' streaming interfaces.
#include "dbengine/blob/BlockDecompressor.h"

#include <bzlib.h>
#include <zlib.h>

#include <algorithm>
#include <limits>

#include "dbengine/base/ErrorTable.h"

namespace dbengine {

namespace {

constexpr size_t kInitialOutput = 64 * 1024;
// The codecs count in unsigned int; a block anywhere near that is not a block.
constexpr size_t kCodecMax = std::numeric_limits<unsigned int>::max() / 2;

// Hands the codec the next stretch of `out`, growing it geometrically up to cap.
class OutputWindow {
 public:
  OutputWindow(std::vector<uint8_t>& out, size_t cap) : out_(out), cap_(cap) {
    out_.resize(std::min(cap_, std::max(out_.capacity(), kInitialOutput)));
  }
  bool full() const { return used_ == out_.size(); }
  bool grow() {
    if (out_.size() >= cap_) return false;
    out_.resize(std::min(cap_, out_.size() * 2));
    return true;
  }
  uint8_t* next() { return out_.data() + used_; }
  size_t room() const { return out_.size() - used_; }
  void produced(size_t count) { used_ += count; }
  void finish() { out_.resize(used_); }

 private:
  std::vector<uint8_t>& out_;
  size_t cap_;
  size_t used_ = 0;
};

bool inflateZlib(std::span<const uint8_t> in, OutputWindow& window) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return false;
  // The block's own CRC (checked by the caller) covers the same bytes as the stream's Adler-32,
  // which would cost a tenth of the reading time of a text-heavy book. The trailer must still
  // be there for the stream to end.
  if (inflateValidate(&zs, 0) != Z_OK) {
    inflateEnd(&zs);
    return false;
  }
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  int rc = Z_OK;
  while (true) {
    if (window.full() && !window.grow()) break;  // one byte past the limit: caller reports it
    const size_t room = window.room();
    zs.next_out = window.next();
    zs.avail_out = static_cast<uInt>(room);
    rc = inflate(&zs, Z_NO_FLUSH);
    window.produced(room - zs.avail_out);
    if (rc == Z_STREAM_END) break;
    if (rc != Z_OK) break;  // data error, or truncated (Z_BUF_ERROR)
    if (zs.avail_in == 0 && zs.avail_out > 0) {
      rc = Z_BUF_ERROR;
      break;
    }
  }
  inflateEnd(&zs);
  return rc == Z_STREAM_END || rc == Z_OK;
}

bool decompressBzip2(std::span<const uint8_t> in, OutputWindow& window) {
  bz_stream bs{};
  if (BZ2_bzDecompressInit(&bs, 0, 0) != BZ_OK) return false;
  bs.next_in = const_cast<char*>(reinterpret_cast<const char*>(in.data()));
  bs.avail_in = static_cast<unsigned int>(in.size());
  int rc = BZ_OK;
  while (true) {
    if (window.full() && !window.grow()) break;
    const size_t room = window.room();
    bs.next_out = reinterpret_cast<char*>(window.next());
    bs.avail_out = static_cast<unsigned int>(room);
    rc = BZ2_bzDecompress(&bs);
    window.produced(room - bs.avail_out);
    if (rc != BZ_OK) break;
    // No input left and room to spare without reaching the end: the stream is cut short.
    if (bs.avail_in == 0 && bs.avail_out > 0) {
      rc = BZ_UNEXPECTED_EOF;
      break;
    }
  }
  BZ2_bzDecompressEnd(&bs);
  return rc == BZ_STREAM_END || rc == BZ_OK;
}

}  // namespace

void BlockDecompressor::decompress(TABSCompressionAlgorithm algorithm, std::span<const uint8_t> in,
                                   std::vector<uint8_t>& out, size_t limit) {
  bool ok = in.size() <= kCodecMax && limit < kCodecMax;
  if (ok) {
    OutputWindow window(out, limit + 1);
    switch (algorithm) {
      case TABSCompressionAlgorithm::acaZLIB:
        ok = inflateZlib(in, window);
        break;
      case TABSCompressionAlgorithm::acaBZIP:
        ok = decompressBzip2(in, window);
        break;
      default:  // PPM and unknown numbers: the field cannot be read
        ok = false;
        break;
    }
    window.finish();
  }
  if (!ok) raiseError(ErrorCode::kDecompressFailed, {static_cast<int>(algorithm), in.size(), limit});
}

}  // namespace dbengine
