// Finishing a database image: system directory, sessions file, table list, free-space map,
// encryption and the header area in front of the pages.
#include <stdexcept>

#include "dbengine/base/EngineCrc.h"
#include "dbwriter/DatabaseBuilder.h"
#include "dbwriter/LittleEndian.h"

namespace dbwriter {

using dbengine::PageType;

namespace {

// Fixed layout sizes of the database header, the crypto header, the control block and one
// table-list item.
constexpr size_t kDbHeaderSize = 76;
constexpr size_t kCryptoHeaderSize = 280;
constexpr size_t kControlBlockSize = 256;
constexpr size_t kTableListItemSize = 272;

// Each 272-byte item holds the name length u8, the name from offset 1, and then tableId, metadata
// page, most-updated page and locks page at 256, 260, 264 and 268. A name over 255 characters
// would not fit the length byte, so it throws.
std::vector<uint8_t> tableListContent(const std::vector<TableEntry>& tables) {
  std::vector<uint8_t> content(tables.size() * kTableListItemSize, 0);
  std::span<uint8_t> bytes(content);
  for (size_t i = 0; i < tables.size(); ++i) {
    const TableEntry& table = tables[i];
    if (table.name.size() > 255) throw std::invalid_argument("table name longer than 255 characters");
    const size_t at = i * kTableListItemSize;
    storeU8(bytes, at, static_cast<uint8_t>(table.name.size()));
    storeChars(bytes, at + 1, table.name);
    storeI32(bytes, at + 256, table.tableId);
    storeI32(bytes, at + 260, table.metadataPage);
    storeI32(bytes, at + 264, table.mostUpdatedPage);
    storeI32(bytes, at + 268, table.locksPage);
  }
  return content;
}

// The check block: 256 pseudo-random bytes in 0..254, from a fixed seed so images repeat.
std::vector<uint8_t> controlBlock() {
  std::vector<uint8_t> block(kControlBlockSize);
  uint32_t state = 0x2545F491u;
  for (auto& byte : block) {
    // A linear congruential step. Taking the result modulo 255 keeps each byte in the range
    // 0..254.
    state = state * 1103515245u + 12345u;
    byte = static_cast<uint8_t>((state >> 16) % 255);
  }
  return block;
}

}  // namespace

// The order matters here. The fixed files may chain new pages, so the free-space map is written
// only after every allocation. Encryption comes after it, so the CRCs cover the final data. The
// header comes last, because it reads the final page count.
void DatabaseBuilder::finish() {
  // The locked-bytes area starts with an i16 holding its own size, which needs 2 bytes.
  if (options_.lockedByteSize < 2) throw std::invalid_argument("locked-bytes area must hold its size field");
  std::vector<uint8_t> directory;
  if (options_.systemDirectoryContent) {
    directory = *options_.systemDirectoryContent;
  } else {
    // The default directory has two 5-byte entries, each a u8 file type and an i32 start page:
    // type 2 at page 3, and type 1 at page 4.
    directory.resize(10, 0);
    std::span<uint8_t> bytes(directory);
    storeU8(bytes, 0, 2);  // dbftActiveSessionsList
    storeI32(bytes, 1, kActiveSessionsPage);
    storeU8(bytes, 5, 1);  // dbftTablesList
    storeI32(bytes, 6, kTableListPage);
  }
  writeTransactedFileAt(kSystemDirectoryPage, PageType::kFileSystemDirectory, directory);
  writeDirectAccessFileAt(kActiveSessionsPage, PageType::kActiveSessionList, options_.sessionSlots);
  writeTransactedFileAt(kTableListPage, PageType::kTableList, tableListContent(tables_));
  writeFreeSpaceMap();
  if (encryption_) encipherPages();

  std::vector<uint8_t> image = headerArea();
  // The pages follow the header area in page order, which is what pageOffset() assumes.
  for (const auto& page : pages_) image.insert(image.end(), page.begin(), page.end());
  image_ = std::move(image);
}

// Every written page sets its bit in the PFS page that heads its group. For example, page 5 sets
// bit 5 of byte 0 on page 0.
void DatabaseBuilder::writeFreeSpaceMap() {
  const auto total = static_cast<int64_t>(pages_.size());
  const auto pfsAddressed = static_cast<int64_t>(dataSize()) * 8;
  const auto eamExtents = static_cast<int64_t>(dataSize()) * 4;
  const int64_t extent = std::max<uint16_t>(1, options_.pageCountInExtent);
  const int64_t eamAddressed = eamExtents * extent;

  for (int64_t n = 0; n < total; ++n) {
    if (zeroPages_[static_cast<size_t>(n)]) continue;
    auto pfs = pageData(static_cast<int32_t>(n / pfsAddressed * pfsAddressed));
    pfs[static_cast<size_t>((n % pfsAddressed) / 8)] |= static_cast<uint8_t>(1u << (n % 8));
  }
  // Each extent gets 2 bits in its EAM page: 3 when all its pages exist and are written, 1
  // otherwise. For example, with 8-page extents and 20 pages, extent 2 (pages 16..23) is partial
  // and gets 1.
  for (int64_t e = 0; e * extent < total; ++e) {
    bool full = (e + 1) * extent <= total;
    for (int64_t n = e * extent; full && n < (e + 1) * extent; ++n)
      full = !zeroPages_[static_cast<size_t>(n)];
    const int64_t eamPage = (e * extent) / eamAddressed * eamAddressed + 1;
    // An extent whose EAM page would lie beyond the built pages is not marked.
    if (eamPage >= total) continue;
    auto eam = pageData(static_cast<int32_t>(eamPage));
    eam[static_cast<size_t>((e % eamExtents) / 4)] |= static_cast<uint8_t>((full ? 3u : 1u) << (2 * (e % 4)));
  }
}

void DatabaseBuilder::encipherPages() {
  auto cipher = encryption_->makeCipher();
  for (int32_t n = 0; n < pageCount(); ++n) {
    // The page type is read little-endian from header bytes 8 and 9.
    const auto type = static_cast<PageType>(pageBytes(n)[8] | (pageBytes(n)[9] << 8));
    if (isSystemPosition(n) || zeroPages_[static_cast<size_t>(n)] || type == PageType::kActiveSessionList ||
        type == PageType::kTableLocks) {
      continue;
    }
    auto page = pageBytes(n);
    // The cipher number and the CRC of the plain data go into the header, which stays plain. Only
    // the data area is enciphered in place.
    storeU8(page, 20, encryption_->cipherNumber);
    storeU32(page, 14, dbengine::engineCrc(pageData(n)));
    cipher->encipher(pageData(n));
  }
}

// The area covers everything before page 0: the 76-byte header, the crypto header at headerSize,
// and the locked-bytes area followed by the last object ID.
std::vector<uint8_t> DatabaseBuilder::headerArea() {
  const size_t lockedAt = static_cast<size_t>(lockedBytesOffset());
  std::vector<uint8_t> area(static_cast<size_t>(firstPageOffset()), 0);
  std::span<uint8_t> bytes(area);

  std::vector<uint8_t> header(kDbHeaderSize, 0);
  std::span<uint8_t> h(header);
  std::string signature = options_.signature;
  // The signature is padded with zeros or cut to exactly 16 characters.
  signature.resize(16, '\0');
  storeChars(h, 0, signature);
  storeI16(h, 16, options_.headerSize);
  storeF64(h, 18, options_.version);
  storeU16(h, 26, options_.pageSize);
  storeU16(h, 28, options_.pageCountInExtent);
  // Without an override, the total page count is the number of pages built and the last used page
  // is the final one.
  storeI32(h, 30, options_.totalPageCount.value_or(pageCount()));
  storeI32(h, 34, options_.lastUsedPageNo.value_or(pageCount() - 1));
  storeI32(h, 38, options_.state);
  storeU8(h, 42, options_.writeChangesState);
  storeU8(h, 43, encryption_ ? 0xFF : 0);

  std::vector<uint8_t> crypto(kCryptoHeaderSize, 0);
  std::span<uint8_t> c(crypto);
  storeI16(c, 0, options_.cryptoHeaderSize);
  if (encryption_) {
    // The crypto header holds the cipher number at 2, the enciphered control block at 4, and the
    // CRC of the plain block at 260.
    auto block = controlBlock();
    storeU8(c, 2, encryption_->cipherNumber);
    storeU32(c, 260, dbengine::engineCrc(block));
    auto cipher = encryption_->makeCipher();
    cipher->encipher(block);
    std::copy(block.begin(), block.end(), crypto.begin() + 4);
  }

  // The crypto header sits at HeaderSize, so a header-size knob below 76 overlaps it.
  std::copy(header.begin(), header.end(), area.begin());
  const auto cryptoAt = static_cast<size_t>(options_.headerSize);
  // The crypto header is copied after the header, so wherever the two overlap, the crypto bytes
  // are the ones kept.
  std::copy(crypto.begin(), crypto.end(), area.begin() + static_cast<ptrdiff_t>(cryptoAt));
  // The last object ID sits in the 4 bytes just past the locked-bytes area, which firstPageOffset
  // reserves.
  storeI16(bytes, lockedAt, options_.lockedByteSize);
  storeI32(bytes, lockedAt + static_cast<size_t>(options_.lockedByteSize), options_.lastObjectId);
  return area;
}

}  // namespace dbwriter
