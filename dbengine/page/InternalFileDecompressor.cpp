// zlib and bzip2 inflation of whole internal files. Output grows with what the stream
// really yields, so a false size claim costs no memory it cannot back with data.
#include "dbengine/page/InternalFileDecompressor.h"

#include <bzlib.h>
#include <zlib.h>

#include <algorithm>
#include <climits>

#include "dbengine/base/ErrorTable.h"

namespace dbengine {

namespace {

constexpr size_t kStep = 64 * 1024;

[[noreturn]] void fail() { raiseError(ErrorCode::kTableDecompression); }

std::vector<uint8_t> inflateZlib(std::span<const uint8_t> stored, size_t expected) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) fail();
  std::vector<uint8_t> out;
  stream.next_in = const_cast<Bytef*>(stored.data());
  stream.avail_in = static_cast<uInt>(stored.size());
  int status = Z_OK;
  while (status == Z_OK) {
    if (out.size() > expected) break;
    const size_t before = out.size();
    // One byte beyond the expected size shows a stream that is too long.
    out.resize(std::min(expected + 1, before + kStep));
    stream.next_out = out.data() + before;
    stream.avail_out = static_cast<uInt>(out.size() - before);
    status = inflate(&stream, Z_NO_FLUSH);
    out.resize(out.size() - stream.avail_out);
    if (status == Z_BUF_ERROR && stream.avail_out != 0) break;  // input ran out early
    if (status == Z_BUF_ERROR) status = Z_OK;
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END || out.size() != expected) fail();
  return out;
}

std::vector<uint8_t> inflateBzip2(std::span<const uint8_t> stored, size_t expected) {
  if (stored.size() > UINT_MAX) fail();
  bz_stream stream{};
  if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK) fail();
  std::vector<uint8_t> out;
  stream.next_in = const_cast<char*>(reinterpret_cast<const char*>(stored.data()));
  stream.avail_in = static_cast<unsigned>(stored.size());
  int status = BZ_OK;
  while (status == BZ_OK && out.size() <= expected) {
    const size_t before = out.size();
    out.resize(std::min(expected + 1, before + kStep));
    stream.next_out = reinterpret_cast<char*>(out.data() + before);
    stream.avail_out = static_cast<unsigned>(out.size() - before);
    status = BZ2_bzDecompress(&stream);
    out.resize(out.size() - stream.avail_out);
    // BZ_OK with nothing produced and no input left: the stream is cut short.
    if (status == BZ_OK && out.size() == before && stream.avail_in == 0) break;
  }
  BZ2_bzDecompressEnd(&stream);
  if (status != BZ_STREAM_END || out.size() != expected) fail();
  return out;
}

}  // namespace

std::vector<uint8_t> InternalFileDecompressor::decompress(uint8_t algorithm, std::span<const uint8_t> stored,
                                                          int64_t decompressedSize) {
  if (decompressedSize < 0 || decompressedSize > kMaxDecompressedSize) fail();
  if (stored.size() > UINT_MAX) fail();
  const auto expected = static_cast<size_t>(decompressedSize);
  switch (algorithm) {
    case 1:
      return inflateZlib(stored, expected);
    case 2:
      return inflateBzip2(stored, expected);
    default:
      fail();  // PPM and unknown algorithms are not supported by this reader
  }
}

}  // namespace dbengine
