// Building database images: pages, internal files, free-space map, header area.
#include "dbwriter/DatabaseBuilder.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "dbengine/base/EngineCrc.h"
#include "dbwriter/Compressor.h"
#include "dbwriter/LittleEndian.h"

namespace dbwriter {

using dbengine::PageType;

namespace {

// Header type codes for PFS and EAM pages, which the builder writes as plain numbers.
constexpr uint16_t kPfsType = 3;
constexpr uint16_t kEamType = 2;

uint16_t typeValue(PageType type) { return static_cast<uint16_t>(type); }

// Reads the whole file in binary mode, and throws when it cannot be opened.
std::vector<uint8_t> readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Both parts go into one truncated file. The stream's failure state persists, so a single check
// after both writes catches an error in either.
void writeWholeFile(const std::string& path, std::span<const uint8_t> first,
                    std::span<const uint8_t> second = {}) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(first.data()), static_cast<std::streamsize>(first.size()));
  out.write(reinterpret_cast<const char*>(second.data()), static_cast<std::streamsize>(second.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

// Uses the caller's factory when one is set, and otherwise the cipher registry.
std::unique_ptr<dbengine::DatabaseCipher> DatabaseBuilder::Encryption::makeCipher() const {
  return factory ? factory(cipherNumber, password) : dbengine::DatabaseCipher::create(cipherNumber, password);
}

// The page must hold the 40-byte page header and the 10-byte internal-file header with room to
// spare. The five fixed pages are appended in order, so their numbers match kPfsPage through
// kTableListPage.
DatabaseBuilder::DatabaseBuilder(DatabaseOptions options) : options_(std::move(options)) {
  if (options_.pageSize <= kPageHeaderSize + kInternalHeaderSize)
    throw std::invalid_argument("page size too small");
  appendPage(kPfsType, false);
  appendPage(kEamType, false);
  appendPage(typeValue(PageType::kFileSystemDirectory), false);
  appendPage(typeValue(PageType::kActiveSessionList), false);
  appendPage(typeValue(PageType::kTableList), false);
}

DatabaseBuilder::~DatabaseBuilder() = default;

// One PFS bit covers one page, so a PFS page addresses dataSize*8 pages. Two EAM bits cover one
// extent, so an EAM page addresses dataSize*4*extent pages. With 4096-byte pages and 8-page
// extents, these come to 32448 and 129792. A PFS page then stands at each multiple of 32448, and
// an EAM page at 129792k + 1.
bool DatabaseBuilder::isSystemPosition(int64_t n) const {
  const int64_t pfs = static_cast<int64_t>(dataSize()) * 8;
  const int64_t eam =
      static_cast<int64_t>(dataSize()) * 4 * std::max<uint16_t>(1, options_.pageCountInExtent);
  return n % pfs == 0 || n % eam == 0 || (n >= 1 && (n - 1) % pfs == 0 && (n - 1) % eam == 0);
}

// Clears the whole page, then writes the signature, the type at 8, NextPageNo at 10, ObjectID at
// 22 and RecordID.PageNo at 26. Rewriting a page through this wipes its earlier content.
void DatabaseBuilder::fillPage(int32_t pageNo, uint16_t type) {
  auto page = pageBytes(pageNo);
  std::fill(page.begin(), page.end(), uint8_t{0});
  storeChars(page, 0, "ABSP");
  storeU16(page, 8, type);
  storeI32(page, 10, -1);                                   // NextPageNo
  storeI32(page, 22, -1);                                   // ObjectID
  storeI32(page, 26, -1);                                   // RecordID.PageNo
  if (type == kPfsType) storeU8(page, kPageHeaderSize, 1);  // a PFS page marks itself in use
}

// Once build() has run, no more pages can be added. Zero pages stay all zero, and zeroPages_ keeps
// them out of the free-space map and the encryption.
int32_t DatabaseBuilder::appendPage(uint16_t type, bool zero) {
  if (image_) throw std::logic_error("builder already finished");
  const auto pageNo = static_cast<int32_t>(pages_.size());
  pages_.emplace_back(options_.pageSize, uint8_t{0});
  zeroPages_.push_back(zero);
  if (!zero) fillPage(pageNo, type);
  return pageNo;
}

// For example, when the next page would be number 32448 (4096-byte pages), a PFS page is put there
// first, and the caller gets page 32449.
int32_t DatabaseBuilder::allocatePage(PageType type) {
  // Free-space-map pages keep their fixed places among the ordinary pages.
  while (isSystemPosition(static_cast<int64_t>(pages_.size()))) {
    const bool pfs = pages_.size() % (dataSize() * 8) == 0;
    appendPage(pfs ? kPfsType : kEamType, false);
  }
  return appendPage(typeValue(type), false);
}

int32_t DatabaseBuilder::allocateZeroPage() {
  while (isSystemPosition(static_cast<int64_t>(pages_.size()))) {
    const bool pfs = pages_.size() % (dataSize() * 8) == 0;
    appendPage(pfs ? kPfsType : kEamType, false);
  }
  return appendPage(0, true);
}

// vector::at throws on a page number outside the pages built.
std::span<uint8_t> DatabaseBuilder::pageBytes(int32_t pageNo) {
  return pages_.at(static_cast<size_t>(pageNo));
}

// The data area is everything after the 40-byte page header.
std::span<uint8_t> DatabaseBuilder::pageData(int32_t pageNo) {
  return pageBytes(pageNo).subspan(kPageHeaderSize);
}

void DatabaseBuilder::setPageType(int32_t pageNo, uint16_t type) { storeU16(pageBytes(pageNo), 8, type); }

void DatabaseBuilder::setNextPageNo(int32_t pageNo, int32_t next) { storeI32(pageBytes(pageNo), 10, next); }

void DatabaseBuilder::setObjectId(int32_t pageNo, int32_t objectId) {
  storeI32(pageBytes(pageNo), 22, objectId);
}

int32_t DatabaseBuilder::writeTransactedFile(PageType type, std::span<const uint8_t> content,
                                             Compression compression) {
  const int32_t start = allocatePage(type);
  writeTransactedFileAt(start, type, content, compression);
  return start;
}

// The first page's data begins with a 10-byte header: header size u8, stored size i32, content
// size i32 and compression u8. Later pages carry data only. With 4096-byte pages, 10000 stored
// bytes go 4046 on the first page, 4056 on the second and 1898 on the third.
void DatabaseBuilder::writeTransactedFileAt(int32_t startPage, PageType type,
                                            std::span<const uint8_t> content, Compression compression) {
  std::vector<uint8_t> stored;
  switch (compression) {
    case Compression::kNone:
      stored.assign(content.begin(), content.end());
      break;
    case Compression::kZlib:
      stored = zlibCompress(content, 1);
      break;
    case Compression::kBzip2:
      stored = bzip2Compress(content);
      break;
  }
  // The start page is refilled from scratch, so rewriting the fixed pages during finish() drops
  // whatever they held before.
  fillPage(startPage, typeValue(type));
  auto data = pageData(startPage);
  storeU8(data, 0, static_cast<uint8_t>(kInternalHeaderSize));
  storeI32(data, 1, static_cast<int32_t>(stored.size()));
  storeI32(data, 5, static_cast<int32_t>(content.size()));
  storeU8(data, 9, static_cast<uint8_t>(compression));

  size_t written = std::min(stored.size(), dataSize() - kInternalHeaderSize);
  std::copy_n(stored.begin(), written, data.begin() + kInternalHeaderSize);
  int32_t previous = startPage;
  while (written < stored.size()) {
    const int32_t next = allocatePage(type);
    setNextPageNo(previous, next);
    const size_t take = std::min(stored.size() - written, dataSize());
    std::copy_n(stored.begin() + static_cast<ptrdiff_t>(written), take, pageData(next).begin());
    written += take;
    previous = next;
  }
}

int32_t DatabaseBuilder::writeDirectAccessFile(PageType type, int32_t size) {
  const int32_t start = allocatePage(type);
  writeDirectAccessFileAt(start, type, size);
  return start;
}

// Writes only the header and the size, and chains more pages until the capacity reaches size. The
// content is never written, so it stays zero.
void DatabaseBuilder::writeDirectAccessFileAt(int32_t startPage, PageType type, int32_t size) {
  fillPage(startPage, typeValue(type));
  auto data = pageData(startPage);
  storeU8(data, 0, static_cast<uint8_t>(kInternalHeaderSize));
  storeI32(data, 1, size);
  // With 4096-byte pages, the first page holds 4046 bytes, so the default 32 session slots need no
  // further page.
  int64_t capacity = static_cast<int64_t>(dataSize() - kInternalHeaderSize);
  int32_t previous = startPage;
  while (capacity < size) {
    const int32_t next = allocatePage(type);
    setNextPageNo(previous, next);
    capacity += static_cast<int64_t>(dataSize());
    previous = next;
  }
}

// Only records the settings; the pages and the control block are enciphered when the image is
// built.
void DatabaseBuilder::setEncryption(uint8_t cipherNumber, std::string password, CipherFactory factory) {
  encryption_ = Encryption{cipherNumber, std::move(password), std::move(factory)};
}

// With the default options, firstPageOffset is 76 + 280 + 20 + 4 = 380, so page 1 starts at 380 +
// 4096 = 4476.
int64_t DatabaseBuilder::pageOffset(int32_t pageNo) const {
  return firstPageOffset() + static_cast<int64_t>(pageNo) * options_.pageSize;
}

std::vector<uint8_t> DatabaseBuilder::build() {
  // Finishes only the first time; later calls return a copy of the same image.
  if (!image_) finish();
  return *image_;
}

void DatabaseBuilder::saveTo(const std::string& path) {
  const auto image = build();
  writeWholeFile(path, image);
}

void DatabaseBuilder::MakeExecutableDatabase(const std::string& ExeStubFileName,
                                             const std::string& ExeDbFileName) {
  const auto stub = readWholeFile(ExeStubFileName);
  const auto image = build();
  // The database follows the stub directly, so its offsets inside the file are shifted by the
  // stub's length.
  writeWholeFile(ExeDbFileName, stub, image);
}

std::vector<uint8_t> appendToHost(std::span<const uint8_t> host, std::span<const uint8_t> database) {
  std::vector<uint8_t> out(host.begin(), host.end());
  out.insert(out.end(), database.begin(), database.end());
  return out;
}

}  // namespace dbwriter
