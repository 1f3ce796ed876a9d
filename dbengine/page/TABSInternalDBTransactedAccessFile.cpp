// Reading transacted internal files: header, page chain, whole-file decompression.
#include "dbengine/page/TABSInternalDBTransactedAccessFile.h"

#include <algorithm>

#include "dbengine/base/ErrorTable.h"
#include "dbengine/page/InternalFileDecompressor.h"

namespace dbengine {

namespace {}  // namespace

// The start page is pinned through the cache and released when start leaves scope; its data area
// begins with the file header.
InternalFileHeader TABSInternalDBTransactedAccessFile::GetFileSize(int32_t SessionID, bool) {
  if (!IsOpen()) raiseError(ErrorCode::kTransactedFileClosed, {"GetSize"});
  PageRef start = pageManager_.Pin(SessionID, startPageNo_, pageType_);
  // A start page too short for the file header raises kInternalFileChainShort.
  return InternalFileHeader::decode(start.data(), ErrorCode::kInternalFileChainShort);
}

int32_t TABSInternalDBTransactedAccessFile::GetSize(int32_t SessionID) {
  return GetFileSize(SessionID).DecompressedSize;
}

std::vector<uint8_t> TABSInternalDBTransactedAccessFile::ReadAll(int32_t SessionID) {
  if (!IsOpen()) raiseError(ErrorCode::kTransactedFileClosed, {"ReadFile"});
  return ReadFile(SessionID, GetSize(SessionID));
}

std::vector<uint8_t> TABSInternalDBTransactedAccessFile::ReadFile(int32_t SessionID, int64_t Count, bool) {
  if (!IsOpen()) raiseError(ErrorCode::kTransactedFileClosed, {"ReadFile"});
  const InternalFileHeader header = GetFileSize(SessionID);
  if (Count < 0 || header.DecompressedSize < Count)
    raiseError(ErrorCode::kInternalFileReadSize, {header.DecompressedSize, Count});
  // A compressed file decodes only as one stream, so all StoredSize bytes are collected; an
  // uncompressed one needs just Count. Example: stored 300, decompressed 1000, Count 100: 300
  // bytes read, 1000 decoded, 100 returned.
  const int64_t wanted = header.compressed() ? header.StoredSize : Count;
  std::vector<uint8_t> stored = collectChain(SessionID, wanted, header);
  if (!header.compressed()) return stored;
  std::vector<uint8_t> content =
      InternalFileDecompressor::decompress(header.CompressionAlgorithm, stored, header.DecompressedSize);
  // Cuts the decoded content to the requested prefix.
  content.resize(static_cast<size_t>(Count));
  return content;
}

// Follows NextPageNo from the start page until `wanted` bytes are in. The walk visits each
// page at most once, so a chain that loops ends like a chain that stops early.
std::vector<uint8_t> TABSInternalDBTransactedAccessFile::collectChain(int32_t sessionId, int64_t wanted,
                                                                      const InternalFileHeader& header) {
  if (wanted < 0) raiseError(ErrorCode::kInternalFileChainShort, {header.StoredSize, 0, wanted});
  const int32_t pageCount = pageManager_.PageCount();
  const int64_t capacity = int64_t{pageCount} * pageManager_.PageDataSize();
  std::vector<uint8_t> bytes;
  // The reservation is capped by the bytes the whole file could hold, so a huge stored size does
  // not reserve memory beyond the database.
  bytes.reserve(static_cast<size_t>(std::min(wanted, capacity)));
  std::vector<bool> visited(static_cast<size_t>(pageCount), false);

  int32_t pageNo = startPageNo_;
  // Content starts after the file header on the first page and at data offset 0 on every later
  // page.
  size_t offset = InternalFileHeader::kSize;
  while (static_cast<int64_t>(bytes.size()) < wanted && pageNo != TABSDiskPageHeader::kNoPage) {
    // Page numbers outside the file are not tracked; Pin is left to raise on them.
    if (pageNo >= 0 && pageNo < pageCount) {
      if (visited[static_cast<size_t>(pageNo)]) break;
      visited[static_cast<size_t>(pageNo)] = true;
    }
    PageRef page = pageManager_.Pin(sessionId, pageNo, pageType_);
    const auto data = page.data();
    // A page whose data area ends before the offset adds nothing, but its link is still followed.
    if (offset < data.size()) {
      const int64_t take = std::min<int64_t>(wanted - static_cast<int64_t>(bytes.size()),
                                             static_cast<int64_t>(data.size() - offset));
      bytes.insert(bytes.end(), data.begin() + static_cast<ptrdiff_t>(offset),
                   data.begin() + static_cast<ptrdiff_t>(offset + static_cast<size_t>(take)));
    }
    pageNo = page->NextPageNo();
    offset = 0;
  }
  // Reached when the chain ends, loops or is left early; the error carries the stored size, the
  // bytes found and the bytes wanted.
  if (static_cast<int64_t>(bytes.size()) < wanted) {
    raiseError(ErrorCode::kInternalFileChainShort,
               {header.StoredSize, static_cast<int64_t>(bytes.size()), wanted});
  }
  return bytes;
}

}  // namespace dbengine
