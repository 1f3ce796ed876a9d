// The scan benchmark's data: a 20-field table of about 324-byte records with a zlib BLOB of
// about 5 KB per row, written as an engine database and (same values, raw BLOB bytes) as a
// SQLite database; plus the scans themselves, so the timed loops and the memory probe share
// one definition.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace scanbench {

constexpr int kFieldCount = 20;
constexpr int kBlobField = 19;
constexpr const char* kTableName = "Items";

// Row i's BLOB content (about 5 KB of document-like text).
std::vector<uint8_t> blobContent(int row);

void buildEngineBook(const std::string& path, int rows);
void buildSqliteDatabase(const std::string& path, int rows);
// Each row's BLOB as a bare zlib stream, as stored in the book's blocks.
std::vector<std::vector<uint8_t>> zlibStreams(int rows);

// What a scan adds up, so the compiler cannot drop the reads.
struct ScanTotals {
  int64_t rows = 0;
  int64_t checksum = 0;
  int64_t blobBytes = 0;
};

// Opens the book and reads every field of every row (and every BLOB to its end when asked).
ScanTotals scanEngineBook(const std::string& path, bool fields, bool blobs);
ScanTotals scanSqlite(const std::string& path, bool fields, bool blobs);
ScanTotals inflateAll(const std::vector<std::vector<uint8_t>>& streams);

// Peak resident set size of this process in kB (VmHWM), 0 when unknown.
int64_t peakRssKb();

}  // namespace scanbench
