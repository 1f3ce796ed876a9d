// BLOB values held in memory.
#include "dbengine/sql/SqlBlob.h"

namespace dbengine {

std::unique_ptr<TABSCompressedBLOBStream> SqlMemoryBlob::openStream() const {
  TABSBLOBDescriptor descriptor;
  descriptor.UncompressedSize = bytes_->size();
  return std::make_unique<TABSCompressedBLOBStream>(bytes_, descriptor);
}

}  // namespace dbengine
