// BLOB stream adapter.
#include "notesdata/dm/BlobByteSource.h"

#include <algorithm>

namespace notesdata {

void BlobByteSource::seek(uint64_t position) {
  // Clamping keeps the ByteSource rule; for example, seek(500) on a 300-byte BLOB lands at 300.
  uint64_t clamped = std::min(position, size());
  stream_.Seek(static_cast<int64_t>(clamped), dbengine::TABSCompressedBLOBStream::SeekOrigin::soBeginning);
}

}  // namespace notesdata
