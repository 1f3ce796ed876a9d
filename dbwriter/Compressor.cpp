// zlib and bzip2 one-shot compression.
#include "dbwriter/Compressor.h"

#include <bzlib.h>
#include <zlib.h>

#include <stdexcept>

namespace dbwriter {

std::vector<uint8_t> zlibCompress(std::span<const uint8_t> data, int level) {
  // compressBound gives the worst-case output size, so one call is enough. compress2 writes the
  // real length back into size, and the buffer is trimmed to it.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), level) != Z_OK) {
    throw std::runtime_error("zlib compression failed");
  }
  out.resize(size);
  return out;
}

std::vector<uint8_t> bzip2Compress(std::span<const uint8_t> data) {
  // bzip2 documents 1% + 600 bytes as the worst-case growth.
  unsigned size = static_cast<unsigned>(data.size() + data.size() / 100 + 600);
  std::vector<uint8_t> out(size);
  // The input is copied into a char vector because the bzip2 call takes a non-const char pointer.
  // The arguments after the input select 900 kB blocks, no verbosity and the default work factor.
  std::vector<char> in(data.begin(), data.end());
  if (BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(out.data()), &size, in.data(),
                               static_cast<unsigned>(in.size()), 9, 0, 0) != BZ_OK) {
    throw std::runtime_error("bzip2 compression failed");
  }
  out.resize(size);
  return out;
}

}  // namespace dbwriter
