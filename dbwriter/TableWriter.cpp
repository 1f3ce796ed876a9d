// Encoding of metadata, records, record pages and page-index B-trees for test tables.
#include "dbwriter/TableWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "dbwriter/LittleEndian.h"

namespace dbwriter {

using dbengine::PageType;

namespace {

// Header bytes of a B-tree page before its first entry. writePageIndex writes header values at
// offsets 0 to 15, and entry k starts at 18 + k * entrySize.
constexpr size_t kNodeHeaderSize = 18;
// Written over the whole record area of a new record page, so a slot that is unused or skipped by
// the stride holds nonzero bytes. Only the page bitmap tells a reader which slots are in use.
constexpr uint8_t kFill = 0xCD;  // stale bytes in free slots

void storeI64(std::span<uint8_t> b, size_t o, int64_t v) { store(b, o, v); }

// Growable byte buffer for the metadata and most-updated files. put() resizes before calling
// store, so store's bounds check always passes. shortString writes a one-byte length, which is the
// size cast to uint8_t, and then the bytes.
class Out {
 public:
  void u8(uint8_t v) { bytes.push_back(v); }
  template <typename T>
  void put(T v) {
    const size_t at = bytes.size();
    bytes.resize(at + sizeof(T));
    store(std::span<uint8_t>(bytes), at, v);
  }
  void shortString(const std::string& s) {
    u8(static_cast<uint8_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  void append(std::span<const uint8_t> b) { bytes.insert(bytes.end(), b.begin(), b.end()); }
  std::vector<uint8_t> bytes;
};

// Base codes 18 to 20 are the ones storedSize gives 6 bytes, a page number plus an item number.
// They are also the only fields whose BLOB format encodeMetadata writes.
bool isBlobType(uint8_t base) { return base >= 18 && base <= 20; }

// Fills a 10-byte extended-precision slot: a 64-bit mantissa with an explicit top integer bit,
// then 15 exponent bits biased by 16383 and a sign bit. Example: 1.0 gives fraction 0.5 and
// exponent 1, so the mantissa is 2^63 and se is 16383. Zero leaves all ten bytes zero.
void storeExtended(std::span<uint8_t> out, double value) {
  std::fill(out.begin(), out.end(), uint8_t{0});
  if (value == 0) return;
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
  // The fraction lies in [0.5, 1), so scaling by 2^64 lands in [2^63, 2^64). That fits uint64_t
  // with the top bit set.
  const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 64));
  store(out, 0, mantissa);
  uint16_t se = static_cast<uint16_t>(exponent - 1 + 16383);
  if (value < 0) se |= 0x8000;
  store(out, 8, se);
}

}  // namespace

CellValue CellValue::dateTime(int32_t date, int32_t time) { return CellValue(DateTime{date, time}); }
CellValue CellValue::raw(std::vector<uint8_t> bytes) { return CellValue(Raw{std::move(bytes)}); }
CellValue CellValue::blob(std::vector<uint8_t> content, BlobPlacement placement) {
  return CellValue(Blob{std::move(content), placement});
}
// Produces the same 6 bytes that encodeCell writes for a stored BLOB: the page number at offset 0
// and the item number at offset 4. It returns them as a Raw cell, so nothing reaches the
// BlobWriter and nothing is added to blobs_.
CellValue CellValue::blobReference(int32_t pageNo, uint16_t itemNo) {
  std::vector<uint8_t> ref(6);
  storeI32(ref, 0, pageNo);
  storeU16(ref, 4, itemNo);
  return raw(std::move(ref));
}

// Example: a field of size 64 takes 65 bytes in the n + 1 group and 130 bytes in the (n + 1) * 2
// group. Fixed-width codes ignore size.
int64_t TableWriter::storedSize(const FieldSpec& field) {
  const int64_t n = field.size;
  switch (field.baseType) {
    case 1:
    case 3:
    case 23:
    case 24:
      return n + 1;
    case 2:
    case 4:
      return (n + 1) * 2;
    case 5:
    case 9:
      return 1;
    case 6:
    case 10:
    case 21:
      return 2;
    case 7:
    case 11:
    case 12:
    case 15:
    case 16:
      return 4;
    case 8:
    case 13:
    case 17:
    case 22:
      return 8;
    case 14:
      return 10;
    case 18:
    case 19:
    case 20:
      return 6;
    default:
      return 0;  // types without a stored size: the reader refuses the table
  }
}

// A tableId of 0 takes the builder's current table count plus one, so tables finished in order
// without explicit ids get 1, 2, and so on.
TableWriter::TableWriter(DatabaseBuilder& db, std::string name, std::vector<FieldSpec> fields,
                         int32_t tableId)
    : db_(db),
      name_(std::move(name)),
      fields_(std::move(fields)),
      tableId_(tableId != 0 ? tableId : static_cast<int32_t>(db.tables().size()) + 1),
      blobWriter_(db) {
  // The null bitmap has one bit per field, rounded up to whole bytes, so 3 fields take 1 byte and
  // 9 fields take 2. The stored sizes follow it.
  int64_t size = static_cast<int64_t>((fields_.size() + 7) / 8);
  for (const auto& f : fields_) size += storedSize(f);
  diskRecordSize_ = static_cast<int32_t>(size);
  const int64_t dataSize = db_.options().pageSize - DatabaseBuilder::kPageHeaderSize;
  // Each record costs 8 * size bits plus one bitmap bit. Subtracting one byte allows for rounding
  // the bitmap up. Example: a data size of 100 and a record size of 10 give 792 / 81 = 9 records,
  // which need 2 + 90 bytes. A record size of 0 gives 0, and writeRecordPages then writes nothing.
  maxRecords_ = size > 0 ? static_cast<int32_t>(8 * (dataSize - 1) / (8 * size + 1)) : 0;
}

// The result is always storedSize bytes, zero-filled. Raw bytes are copied as a prefix, truncated
// or zero-padded to fit. Blob content is written through blobWriter_ at once, its 6-byte reference
// is stored, and its info is appended to blobs_.
std::vector<uint8_t> TableWriter::encodeCell(const FieldSpec& field, const CellValue& cell) {
  std::vector<uint8_t> out(static_cast<size_t>(storedSize(field)), 0);
  std::span<uint8_t> b(out);
  const auto& v = cell.value_;
  if (const auto* raw = std::get_if<CellValue::Raw>(&v)) {
    std::copy_n(raw->bytes.begin(), std::min(raw->bytes.size(), out.size()), out.begin());
    return out;
  }
  if (const auto* blob = std::get_if<CellValue::Blob>(&v)) {
    auto info = blobWriter_.write(blob->content, field.blob, blob->placement);
    storeI32(b, 0, info.pageNo);
    storeU16(b, 4, info.pageItemNo);
    blobs_.push_back(std::move(info));
    return out;
  }
  // Each numeric cell yields both an integer and a double. A double whose magnitude is at least
  // 9.2e18 leaves i at 0, which keeps the conversion to int64_t within range.
  int64_t i = 0;
  if (const auto* integer = std::get_if<int64_t>(&v))
    i = *integer;
  else if (const auto* real = std::get_if<double>(&v); real && std::fabs(*real) < 9.2e18)
    i = static_cast<int64_t>(*real);
  const double d = std::holds_alternative<double>(v) ? std::get<double>(v) : static_cast<double>(i);
  switch (field.baseType) {
    case 1:
    case 3:
    case 23:
    case 24: {
      // std::get throws std::bad_variant_access when the cell is not narrow text, and addRecord
      // lets that propagate. Copying at most field.size bytes into n + 1 zeroed bytes leaves the
      // last byte zero.
      const auto& s = std::get<std::string>(v);
      std::copy_n(s.begin(), std::min(s.size(), static_cast<size_t>(field.size)), out.begin());
      break;
    }
    case 2:
    case 4: {
      // Narrow text is widened byte by byte as unsigned values, so bytes 0x80 to 0xFF become code
      // units U+0080 to U+00FF. It is not decoded as UTF-8.
      std::u16string s;
      if (const auto* w = std::get_if<std::u16string>(&v))
        s = *w;
      else
        for (char c : std::get<std::string>(v)) s.push_back(static_cast<unsigned char>(c));
      for (size_t k = 0; k < std::min(s.size(), static_cast<size_t>(field.size)); ++k)
        storeU16(b, 2 * k, s[k]);
      break;
    }
    case 5:
    case 9:
      // Narrower stores keep only the low bits: 300 written to a one-byte field stores 44.
      storeU8(b, 0, static_cast<uint8_t>(i));
      break;
    case 6:
    case 10:
    case 21:
      storeU16(b, 0, static_cast<uint16_t>(i));
      break;
    case 7:
    case 11:
      storeU32(b, 0, static_cast<uint32_t>(i));
      break;
    case 8:
      storeI64(b, 0, i);
      break;
    case 12:
      // Code 12 stores the value as a 4-byte float, matching its 4-byte stored size.
      store(b, 0, static_cast<float>(d));
      break;
    case 13:
    case 22:
      storeF64(b, 0, d);
      break;
    case 14:
      storeExtended(b, d);
      break;
    case 15:
    case 16:
      storeI32(b, 0, static_cast<int32_t>(i));
      break;
    case 17: {
      // Date and time are two int32 values. std::get throws when the cell was not built by
      // CellValue::dateTime.
      const auto& dt = std::get<CellValue::DateTime>(v);
      storeI32(b, 0, dt.date);
      storeI32(b, 4, dt.time);
      break;
    }
    // The remaining codes leave the zero bytes. For codes with a stored size of 0 this is an empty
    // vector.
    default:
      break;
  }
  return out;
}

// Bitmap bits above the field count are set, and a set bit also marks a null field. Example: 3
// fields start the byte at 0xF8, and a null second field makes it 0xFA. The offset advances for
// null fields too, so every field keeps a fixed position.
void TableWriter::addRecord(const std::vector<CellValue>& cells) {
  if (cells.size() != fields_.size()) throw std::invalid_argument("one cell per field expected");
  std::vector<uint8_t> record(static_cast<size_t>(diskRecordSize_), 0);
  const size_t bitmap = (fields_.size() + 7) / 8;
  for (size_t bit = fields_.size(); bit < bitmap * 8; ++bit)
    record[bit / 8] |= static_cast<uint8_t>(1u << (bit % 8));
  size_t offset = bitmap;
  for (size_t f = 0; f < fields_.size(); ++f) {
    if (cells[f].isNull()) {
      record[f / 8] |= static_cast<uint8_t>(1u << (f % 8));
    } else {
      const auto bytes = encodeCell(fields_[f], cells[f]);
      std::copy(bytes.begin(), bytes.end(), record.begin() + static_cast<ptrdiff_t>(offset));
    }
    offset += static_cast<size_t>(storedSize(fields_[f]));
  }
  records_.push_back(std::move(record));
}

// A page holds a bitmap of maxRecords_ bits, then slot k at bitmap + k * diskRecordSize_. The
// stride skips slots and perPage caps the used ones. Example: 9 slots with stride 2 use slots 0,
// 2, 4, 6 and 8, which is 5 records per page. Each page and its count go to pageCounts_ for the
// record index.
void TableWriter::writeRecordPages() {
  if (maxRecords_ <= 0) return;
  const int perPage = layout_.recordsPerPage > 0 ? layout_.recordsPerPage : maxRecords_;
  const int stride = std::max(1, layout_.slotStride);
  const size_t bitmap = (static_cast<size_t>(maxRecords_) + 7) / 8;
  size_t next = 0;
  while (next < records_.size()) {
    const int32_t page = db_.allocatePage(PageType::kTableRecord);
    db_.setObjectId(page, tableId_);
    auto data = db_.pageData(page);
    // The whole data area is filled with kFill first, and then the bitmap bytes are zeroed. Only
    // the bits set in the loop below mark used slots.
    std::fill(data.begin() + static_cast<ptrdiff_t>(bitmap), data.end(), kFill);
    std::fill(data.begin(), data.begin() + static_cast<ptrdiff_t>(bitmap), uint8_t{0});
    uint16_t count = 0;
    for (int slot = 0; slot < maxRecords_ && count < perPage && next < records_.size(); slot += stride) {
      data[static_cast<size_t>(slot) / 8] |= static_cast<uint8_t>(1u << (slot % 8));
      std::copy(records_[next].begin(), records_[next].end(),
                data.begin() + static_cast<ptrdiff_t>(bitmap + static_cast<size_t>(slot) * diskRecordSize_));
      ++next;
      ++count;
    }
    recordPages_.push_back(page);
    pageCounts_.emplace_back(page, count);
  }
}

// Builds the tree bottom-up. Leaf entries are a key plus a uint16 (6 bytes), and inner entries are
// a first key plus a child page (8 bytes). The pages of each level are linked: offset 2 holds the
// previous page, offset 6 the next, and -1 marks either end. The next level indexes each page's
// first key, until a single page remains, which is marked as root at byte 0.
int32_t TableWriter::writePageIndex(const std::vector<std::pair<int32_t, uint16_t>>& entries) {
  const size_t dataSize = db_.options().pageSize - DatabaseBuilder::kPageHeaderSize;
  const auto writeLevel = [&](const std::vector<std::pair<int32_t, int32_t>>& level, bool leaf) {
    const size_t entrySize = leaf ? 6 : 8;
    size_t fanout = (dataSize - kNodeHeaderSize) / entrySize;
    if (layout_.indexFanout > 0) fanout = std::min(fanout, static_cast<size_t>(layout_.indexFanout));
    std::vector<std::pair<int32_t, int32_t>> parents;  // (first key, page)
    std::vector<int32_t> pages;
    // The extra condition allows one pass over an empty level, so an empty index still gets one
    // empty leaf, and the break ends the loop there. Example: a fanout of 3 and 7 entries give
    // leaves of 3, 3 and 1 entries under one root with 3 entries.
    for (size_t start = 0; start < level.size() || (start == 0 && level.empty()); start += fanout) {
      const int32_t page = db_.allocatePage(PageType::kTableIndex);
      const size_t count = std::min(fanout, level.size() - start);
      auto data = db_.pageData(page);
      storeU8(data, 1, leaf ? 1 : 0);
      storeI32(data, 2, pages.empty() ? -1 : pages.back());
      storeI32(data, 6, -1);
      storeU8(data, 10, 1);
      storeU16(data, 12, 4);
      storeU16(data, 14, static_cast<uint16_t>(count));
      for (size_t k = 0; k < count; ++k) {
        const size_t at = kNodeHeaderSize + k * entrySize;
        storeI32(data, at, level[start + k].first);
        if (leaf)
          storeU16(data, at + 4, static_cast<uint16_t>(level[start + k].second));
        else
          storeI32(data, at + 4, level[start + k].second);
      }
      // The previous page's next link at offset 6 was written as -1 and is patched here once its
      // successor exists.
      if (!pages.empty()) storeI32(db_.pageData(pages.back()), 6, page);
      pages.push_back(page);
      parents.emplace_back(count ? level[start].first : 0, page);
      if (level.empty()) break;
    }
    return parents;
  };
  std::vector<std::pair<int32_t, int32_t>> level;
  for (const auto& [key, count] : entries) level.emplace_back(key, count);
  auto parents = writeLevel(level, true);
  while (parents.size() > 1) parents = writeLevel(parents, false);
  const int32_t root = parents.front().second;
  storeU8(db_.pageData(root), 0, 1);
  return root;
}

// Object ids count up from 1 across the fields and then continue through the indexes, so 2 fields
// and 1 index give the index id 3. Constraints follow as given, then the two index roots.
std::vector<uint8_t> TableWriter::encodeMetadata(const std::vector<FieldSpec>& fields,
                                                 const std::vector<IndexSpec>& indexes,
                                                 const std::vector<ConstraintBytes>& constraints,
                                                 int32_t recordIndexRoot, int32_t blobIndexRoot) {
  Out out;
  out.put<int32_t>(static_cast<int32_t>(fields.size()));
  int32_t objectId = 1;
  for (const auto& f : fields) {
    out.shortString(f.name);
    out.put<int32_t>(objectId++);
    out.u8(f.baseType);
    out.u8(f.advancedType);
    out.put<int32_t>(f.size);
    if (isBlobType(f.baseType)) {
      out.u8(f.blob.algorithm);
      out.u8(f.blob.mode);
      out.put<int32_t>(f.blob.blockSize);
    }
    out.put<int64_t>(1);
    out.put<int64_t>(0);
    out.put<int64_t>(0);
    out.put<int64_t>(std::numeric_limits<int64_t>::max());
    out.u8(f.autoincCycled ? 0xFF : 0);
    // An empty default is written as two bytes: the field's base code and an IsNull flag of 1. A
    // non-empty default is appended as given.
    if (f.defaultValue.empty()) {
      out.u8(f.baseType);
      out.u8(1);
    } else {
      out.append(f.defaultValue);
    }
  }
  out.put<int32_t>(static_cast<int32_t>(indexes.size()));
  for (const auto& index : indexes) {
    out.shortString(index.name);
    out.put<int32_t>(objectId++);
    out.u8(0);
    out.u8(index.unique ? 0xFF : 0);
    out.u8(index.primary ? 0xFF : 0);
    out.put<int32_t>(static_cast<int32_t>(index.columns.size()));
    out.put<int32_t>(index.rootPageNo);
    for (const auto& column : index.columns) {
      out.shortString(column);
      out.u8(0);
      out.u8(0);
      out.put<int32_t>(0);
    }
  }
  out.put<int32_t>(static_cast<int32_t>(constraints.size()));
  // Each constraint is appended verbatim with no length of its own. Only the count before them
  // separates the entries.
  for (const auto& c : constraints) out.append(c.bytes);
  out.put<int32_t>(recordIndexRoot);
  out.put<int32_t>(blobIndexRoot);
  return out.bytes;
}

// Record pages must exist before the record index, whose keys are their page numbers. Without any
// stored BLOB the BLOB index root is -1. Indexes still at -1 get an empty leaf before the metadata
// records their roots.
TableEntry TableWriter::finish() {
  writeRecordPages();
  recordIndexRoot_ = writePageIndex(pageCounts_);
  std::vector<std::pair<int32_t, uint16_t>> blobPages(blobWriter_.pageUsage().begin(),
                                                      blobWriter_.pageUsage().end());
  const int32_t blobRoot = blobPages.empty() ? -1 : writePageIndex(blobPages);
  for (auto& index : indexes_) {
    if (index.rootPageNo == -1) index.rootPageNo = writePageIndex({});
  }
  metadata_ = encodeMetadata(fields_, indexes_, constraints_, recordIndexRoot_, blobRoot);

  Out mostUpdated;
  mostUpdated.put<int32_t>(static_cast<int32_t>(fields_.size()));
  for (size_t i = 0; i < fields_.size(); ++i) mostUpdated.put<int64_t>(0);
  mostUpdated.put<int32_t>(layout_.tableState);
  // recordCount overrides the number written but not the records placed on pages.
  mostUpdated.put<int32_t>(layout_.recordCount.value_or(static_cast<int32_t>(records_.size())));

  TableEntry entry;
  entry.name = name_;
  entry.tableId = tableId_;
  entry.metadataPage = db_.writeTransactedFile(PageType::kTableMetaData, metadata_, Compression::kZlib);
  entry.mostUpdatedPage = db_.writeTransactedFile(PageType::kTableMostUpdated, mostUpdated.bytes);
  entry.locksPage = db_.writeDirectAccessFile(PageType::kTableLocks, 16);
  db_.addTable(entry);
  // Clearing records_ means a second finish() writes no record pages again.
  records_.clear();
  return entry;
}

}  // namespace dbwriter
