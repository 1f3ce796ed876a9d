// Fuzzes table opening, scanning and BLOB reading. The first byte picks the target:
//   0: patches applied to a sound book (deep record-page index, free slots, small, large and
//      compressed BLOBs), then the table is opened, scanned both ways and every BLOB read;
//   1: the metadata decoder over the raw bytes;
//   2: a BLOB stream over the raw bytes, the descriptor taken from the first 12 of them.
// Only engine errors are expected; anything else (crash, sanitizer report, other exception)
// is a finding.
#include <cstdint>
#include <cstring>
#include <vector>

#include "dbengine/base/EABSException.h"
#include "dbengine/database/TABSDatabase.h"
#include "dbengine/file/FileOpener.h"
#include "dbengine/table/TABSTable.h"
#include "dbwriter/TableWriter.h"
#include "fuzz/support/FuzzSeeds.h"

namespace {

using namespace dbengine;

std::vector<uint8_t> text(size_t size, uint8_t seed) {
  std::vector<uint8_t> out(size);
  for (size_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>('a' + (i * 7 + seed + i / 13) % 19);
  return out;
}

const std::vector<uint8_t>& soundBook() {
  static const std::vector<uint8_t> image = [] {
    dbwriter::DatabaseBuilder builder;
    auto f = [](const char* name, uint8_t base, uint8_t advanced, int32_t size = 0) {
      dbwriter::FieldSpec s;
      s.name = name, s.baseType = base, s.advancedType = advanced, s.size = size;
      return s;
    };
    auto raw = f("Raw", 18, 31);
    auto packed = f("Packed", 18, 31);
    packed.blob = {1, 1, 3000};
    auto wide = f("Wide", 20, 35);
    wide.blob = {1, 1, 5000};  // bzip2 is fuzzed in the stream target; its 3 MB state per block is slow here
    dbwriter::TableWriter writer(builder, "T",
                                 {f("Id", 7, 7), f("Name", 3, 2, 12), f("W", 4, 4, 4), f("Big", 14, 22),
                                  f("When", 17, 27), f("Flag", 21, 23), raw, packed, wide});
    // With 3 records per page the 24 records below fill 8 record pages; the slot stride and index
    // fanout are kept just as small.
    writer.layout().recordsPerPage = 3;
    writer.layout().slotStride = 2;
    writer.layout().indexFanout = 3;
    // Raw is null for every third record (i = 0, 3, ..., 21). Packed holds 9000 bytes for records
    // 5 and 15 and i * 50 bytes for the others. Wide holds i * 20 bytes, so record 0 has empty
    // blobs.
    for (int i = 0; i < 24; ++i) {
      using dbwriter::CellValue;
      dbwriter::BlobPlacement placement;
      // Only record 5 gets a placement with reference item number 255; all other records keep the
      // default placement.
      if (i == 5) placement.referenceItemNo = 255;
      writer.addRecord({CellValue::integer(i), CellValue::text("n" + std::to_string(i)),
                        CellValue::wide(u"wxyz"), CellValue::real(i * 1.5),
                        CellValue::dateTime(736148 + i, i * 1000), CellValue::integer(i % 2),
                        i % 3 ? CellValue::blob(text(i * 37, 1)) : CellValue(),
                        CellValue::blob(text(i % 10 == 5 ? 9000 : i * 50, 2), placement),
                        CellValue::blob(text(i * 20, 3))});
    }
    writer.finish();
    // Runs once, on the first call; fuzzBook copies the result, so patches never carry over from
    // one input to the next.
    return builder.build();
  }();
  return image;
}

// Both scans stop after 1000 steps, so a damaged table whose end is never reached still finishes.
// Each blob is streamed to its end in 4096-byte reads. Every other field is converted to a wide
// string.
void readEverything(TABSTable& table) {
  std::vector<uint8_t> buffer(4096);
  int rows = 0;
  for (table.First(); !table.Eof() && rows < 1000; table.Next(), ++rows) {
    for (int f = 0; f < table.FieldCount(); ++f) {
      const auto& def = table.Metadata().Fields[static_cast<size_t>(f)];
      if (def.IsBlob()) {
        // The catch is per field, so one bad blob does not stop the remaining fields or rows from
        // being read.
        try {
          auto stream = table.CreateBlobStream(f);
          while (stream->Read(buffer.data(), buffer.size()) > 0) {
          }
        } catch (const EABSException&) {
        }
      } else {
        (void)table.GetFieldValue(f).AsWideString();
      }
    }
  }
  rows = 0;
  // The backward scan only moves the cursor; its body is empty.
  for (table.Last(); !table.Bof() && rows < 1000; table.Prior(), ++rows) {
  }
  // Ends with a jump to a fixed record number, so positioning runs after both scans.
  table.SetRecNo(7);
}

void fuzzBook(const uint8_t* data, size_t size) {
  std::vector<uint8_t> image = soundBook();
  // Patches: u32 offset, u8 length, then the bytes.
  while (size >= 5) {
    uint32_t offset;
    // memcpy reads the offset in host byte order without an unaligned load.
    std::memcpy(&offset, data, 4);
    size_t length = std::min<size_t>(data[4], size - 5);
    // Wrapping keeps the offset inside the image; the next line clips the length to the image's
    // tail.
    offset %= static_cast<uint32_t>(image.size());
    length = std::min(length, image.size() - offset);
    std::memcpy(image.data() + offset, data + 5, length);
    data += 5 + length;
    size -= 5 + length;
  }
  // The book is served from memory. Sleeping is a no-op and there is one lock try and no reopen,
  // so failure paths never wait. Available memory is reported as 1 << 26 = 64 MiB.
  MemoryFileOpener opener;
  opener.addBytes("book", std::move(image));
  EngineHooks hooks;
  hooks.opener = &opener;
  hooks.sleep = [](std::chrono::milliseconds) {};
  hooks.lockTries = 1;
  hooks.reopenTries = 0;
  hooks.availableMemory = 1 << 26;
  TABSDatabase database(hooks);
  database.DatabaseFileName = "book";
  database.ReadOnly = true;
  database.Exclusive = true;
  try {
    // The opens sit inside the try, so a damaged header or table list ends as an engine error.
    database.Open();
    TABSTable table(database.PageManager(), database.TableList());
    table.TableName = "T";
    table.Open();
    readEverything(table);
  } catch (const EABSException&) {
  }
}

void fuzzMetadata(const uint8_t* data, size_t size) {
  try {
    (void)TABSTableMetadata::decode(std::span<const uint8_t>(data, size), 4056);
  } catch (const EABSException&) {
  }
}

void fuzzStream(const uint8_t* data, size_t size) {
  // Bytes 1 and 2 form a little-endian 16-bit count, giving a block size from 1 to 262141. For
  // example, 0x10 and 0x01 give 272 * 4 + 1 = 1089. The block count runs 0..15 and the start
  // position 0..3.
  if (size < 12) return;
  TABSBLOBDescriptor d;
  d.CompressionAlgorithm = static_cast<TABSCompressionAlgorithm>(data[0] % 4);
  d.BlockSize = 1 + (data[1] | data[2] << 8) * 4;
  d.NumBlocks = data[3] % 16;
  int32_t uncompressed;
  std::memcpy(&uncompressed, data + 4, 4);
  // The remainder keeps the sign of the int32, so the size lies strictly between -4194304 and
  // 4194304.
  d.UncompressedSize = uncompressed % (1 << 22);
  d.StartPosition = data[8] % 4;
  const bool repair = data[9] & 1;
  // The read size runs from 1 to 16321 bytes; the stored data begins at byte 12.
  const size_t chunk = 1 + data[10] * 64;
  std::vector<uint8_t> stored(data + 12, data + size);
  try {
    TABSCompressedBLOBStream stream(std::make_shared<MemoryBlobData>(std::move(stored)), d, repair);
    std::vector<uint8_t> buffer(chunk);
    // The read loop is capped at 4096 reads, so a stream that never runs dry still ends.
    for (int i = 0; i < 4096 && stream.Read(buffer.data(), buffer.size()) > 0; ++i) {
    }
  } catch (const EABSException&) {
  }
}

}  // namespace

QV_FUZZ_SEEDS(([] {
  qvfuzz::Seeds seeds;
  // Each seed is a single selector byte. Seed 0 has no patches, so it opens the unmodified book.
  seeds.add("patched-book", std::vector<uint8_t>{0});
  seeds.add("metadata", std::vector<uint8_t>{1});
  seeds.add("stream", std::vector<uint8_t>{2});
  return seeds;
}))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The selector is taken modulo 3: 0, 3, 6, ... pick the book, 1, 4, ... the metadata, and the
  // rest the stream. Each target gets the bytes after the selector.
  switch (data[0] % 3) {
    case 0:
      fuzzBook(data + 1, size - 1);
      break;
    case 1:
      fuzzMetadata(data + 1, size - 1);
      break;
    default:
      fuzzStream(data + 1, size - 1);
      break;
  }
  return 0;
}
