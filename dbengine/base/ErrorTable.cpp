// Code-to-message table of every engine error. Texts are kept exactly as the engine
// has always printed them, spelling slips included, because callers and users match on them.
#include "dbengine/base/ErrorTable.h"

#include <algorithm>
#include <array>

namespace dbengine {

namespace {

struct ErrorEntry {
  int code;
  const char* pattern;
};

constexpr char kReadFailure[] =
    "Cannot Read from file: '%s' Position = %d, Count = %d, FilePosition = %d, FileSize = %d, "
    "ErrorCode:%d. ErrorMessage: %s";
constexpr char kStreamPosition[] = "Cannot set stream position to %d. Position = %d, Size = %d";
constexpr char kStreamTooSmall[] = "Stream size = %d too small. Should be at least = %d";
constexpr char kWrongMapPage[] = "Wrong page type. Found '%s', but expecting: '%s'";
constexpr char kClosedInternalFile[] = "Cannot perform this operation (%s) on closed internal file";
constexpr char kIndexPageError[] = "Index error: invalid page number";
constexpr char kRecordNotFound[] = "Record not found";
constexpr char kCannotReadBlob[] = "Cannot read BLOB field value";

// Sorted by code (checked by a test) so lookups can use binary search.
constexpr ErrorEntry kErrors[] = {
    {10079, kStreamPosition},
    {10080, kStreamPosition},
    {10081, kStreamTooSmall},
    {10082, kStreamTooSmall},
    {10083, kStreamPosition},
    {10086, "Cannot read from stream. Position = %d, Stream size = %d, Block size = %d, Bytes Read = %d"},
    {10087, "Decompress buffer failed. CompAlg = %d, InSize = %d, OutSize = %d"},
    {10088, "Decompress buffer failed. UncompSize = %d, Header.UncompSize = %d"},
    {10089, "Decompress buffer failed. CheckSum = %d, Header.Crc32 = %d"},
    {10090, "Cannot read from stream. ReadSize = %d"},
    {10103, kStreamPosition},
    {10107, "Dataset is in read only mode"},
    {10303, "Error on opening table \"%s\" (InMemory = %d) in SQL query: %s"},
    {10305, "Cannot find field %s"},
    {10459, "Error - database file is not opened."},
    {10462, "Error - database file %s is in use."},
    {10464, kReadFailure},
    {10470, "Invalid file format. Found signature: '%s', expected: '%s'"},
    {10471, "Invalid PageNo = %d"},
    {10476, "Error - invalid page offset = %d, page size = %d"},
    {20090, "Page is used by other session"},
    {20099, "Index error: invalid position"},
    {20100, kIndexPageError},
    {20104, "Invalid page number"},
    {20113, "Cannot set RecNo greater than RecordCount"},
    {20115, kIndexPageError},
    {20116, kIndexPageError},
    {20140, "Invalid number of records on page"},
    {20142, "Error creating table - no fields were specified"},
    {20143, "Record not found. PageNo=%d, PageRecordCount=%d"},
    {20144, kRecordNotFound},
    {20145, kRecordNotFound},
    {20146, kRecordNotFound},
    {20147, kRecordNotFound},
    {20148, kRecordNotFound},
    {20149, "Stream block size = 0 is not allowed"},
    {20153, "Invalid page type. Possible data corruption. Expecting type %d, but found %d"},
    {20155, "Invalid PageType found: %d but expecting: %d"},
    {20156, kClosedInternalFile},
    {20162, kCannotReadBlob},
    {20171, "Cannot find blob field"},
    {20172, "Invalid blob field ID"},
    {20174,
     "Cannot create table. Record is too large to fit in current database page. Please increase page "
     "size of database file or decrease record size"},
    {20186, "Invalid Session ID"},
    {20189, "Table file decompression error. Possible table corruption"},
    {20208, "Cannot access table '%s' in exclusive mode. Table is open by another user"},
    {20209, "Cannot open table '%s'. Table is locked"},
    {20230, "Database is locked"},
    {20235, "Cannot open database in multi-user and signle-user mode at the same time"},
    {20237, "Invalid database format"},
    {20240, "Cannot unlock sessions file"},
    {20248, "Invalid blob field size"},
    {20291, kCannotReadBlob},
    {20294, "Invalid escape character length (should be a single character) at line %d, column %d"},
    {20299, "Error reading database file page. Page No: %d, type %d"},
    {30044, "Cannot compare Incompatible DataTypes: '%s' and '%s'"},
    {30050, "Unknown DataType: '%s'"},
    {30062, "Invalid numeric symbol '%s' at line %d, column %d"},
    {30120, "Not string argument in function '%s'"},
    {30144, "Search condition is not applicable"},
    {30184, "Token '%s' expected, but '%s' found at line %d, column %d"},
    {30195, "Column '%s' from ORDER BY clause not found"},
    {30197, "Field '%s' not found"},
    {30316, "Unknown Constraint Type: '%d'"},
    {30364, "Cannot open file:'%s' Error code: %d. ErrorMessage: %s"},
    {30366, "Unknown Access mode: '%d'"},
    {30367, "Unknown Share mode: '%d'"},
    {30382, "Unknown Page Type: (%d)"},
    {30387, "Cannot Read internal file. FileSize=%d. ReadSize=%d"},
    {30388, "Cannot Read % bytes from internal file. FileSize=%d. ReadSize=%d, Count=%d"},
    {30389, kClosedInternalFile},
    {30396, "Table '%s' not exists."},
    {30423, kWrongMapPage},
    {30424, kWrongMapPage},
    {30428, kWrongMapPage},
    {30430, kWrongMapPage},
    {30432, kWrongMapPage},
    {30434, "Cannot delete PFS or EAM page. PageNo=%d"},
    {30439, kReadFailure},
    {30442, kReadFailure},
    {30445, "Cannot open database - incorrect password"},
    {30446, "Decrypt page error. Check CRC failed. PageNo: %d"},
    {30447, "Cannot open database - encryption algorithm %d is not supported"},
};

}  // namespace

std::string ErrorArg::text() const {
  if (const auto* number = std::get_if<int64_t>(&value_)) return std::to_string(*number);
  return std::get<std::string>(value_);
}

const char* errorTemplate(int code) {
  const auto* end = std::end(kErrors);
  const auto* it =
      std::lower_bound(std::begin(kErrors), end, code, [](const ErrorEntry& e, int c) { return e.code < c; });
  return (it != end && it->code == code) ? it->pattern : nullptr;
}

bool errorTableIsSorted() {
  return std::is_sorted(std::begin(kErrors), std::end(kErrors),
                        [](const ErrorEntry& a, const ErrorEntry& b) { return a.code < b.code; });
}

std::string formatMessage(std::string_view pattern, std::initializer_list<ErrorArg> args) {
  std::string out;
  out.reserve(pattern.size() + 32);
  auto next = args.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 's' || pattern[i + 1] == 'd') &&
        next != args.end()) {
      out += next->text();
      ++next;
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

EABSException makeError(int code, std::initializer_list<ErrorArg> args) {
  const char* pattern = errorTemplate(code);
  if (pattern == nullptr) return EABSException(code, "Engine error " + std::to_string(code));
  return EABSException(code, formatMessage(pattern, args));
}

void raiseError(int code, std::initializer_list<ErrorArg> args) { throw makeError(code, args); }

}  // namespace dbengine
