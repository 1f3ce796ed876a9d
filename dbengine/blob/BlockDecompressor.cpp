// zlib and bzip2 decoding of BLOB blocks: libdeflate's whole-buffer decoder for zlib, bzip2's
// streaming interface.
#include "dbengine/blob/BlockDecompressor.h"

#include <bzlib.h>
#include <libdeflate.h>

#include <algorithm>
#include <limits>
#include <memory>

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

// zlib blocks go through libdeflate, several times faster than zlib's streaming inflate on
// text (which made up most of the time of a search). It decodes whole buffers only, so the
// output starts at the room `out` already has and, when the stream does not fit, is decoded
// again into twice the room: the room still grows only as the stream really produces bytes.
// On success `out` holds the bytes; a stream longer than `cap` leaves `out` at `cap` bytes.
bool inflateZlib(std::span<const uint8_t> in, std::vector<uint8_t>& out, size_t cap) {
  struct FreeDecompressor {
    void operator()(libdeflate_decompressor* decompressor) const {
      libdeflate_free_decompressor(decompressor);
    }
  };
  thread_local const std::unique_ptr<libdeflate_decompressor, FreeDecompressor> decompressor(
      libdeflate_alloc_decompressor());
  if (!decompressor) return false;
  size_t room = std::min(cap, std::max(out.capacity(), kInitialOutput));
  for (;;) {
    out.resize(room);
    size_t produced = 0;
    const libdeflate_result result =
        libdeflate_zlib_decompress(decompressor.get(), in.data(), in.size(), out.data(), room, &produced);
    if (result == LIBDEFLATE_SUCCESS) {
      out.resize(produced);
      return true;
    }
    if (result != LIBDEFLATE_INSUFFICIENT_SPACE) return false;  // damaged or truncated
    if (room == cap) return true;  // one byte past the limit: the caller reports it
    room = std::min(cap, room * 2);
  }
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
    switch (algorithm) {
      case TABSCompressionAlgorithm::acaZLIB:
        ok = inflateZlib(in, out, limit + 1);
        break;
      case TABSCompressionAlgorithm::acaBZIP: {
        OutputWindow window(out, limit + 1);
        ok = decompressBzip2(in, window);
        window.finish();
        break;
      }
      default:  // PPM and unknown numbers: the field cannot be read
        ok = false;
        break;
    }
  }
  if (!ok) raiseError(ErrorCode::kDecompressFailed, {static_cast<int>(algorithm), in.size(), limit});
}

}  // namespace dbengine
