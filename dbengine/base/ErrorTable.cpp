// Code-to-message table of every engine error. Texts are kept exactly as the engine
// has always printed them, spelling slips included, because callers and users match on them.
#include "dbengine/base/ErrorTable.h"

#include <algorithm>
#include <array>

namespace dbengine {

namespace {

// Keeps each engine error code's message template in a table sorted by code, finds a code's
// template by binary search, and fills its %s and %d placeholders in order from ErrorArg values.
// makeError builds the exception from the code and the filled text, and raiseError throws it, so
// every engine raise goes through this lookup and formatting. A code missing from the table still
// yields an exception carrying that code, with a generic "Engine error N" text instead of a
// template.
struct ErrorEntry {
  ErrorCode code;
  const char* pattern;
};

// Shared by the header, crypto-header and locked-bytes read failures; the code tells them apart.
// Its seven placeholders take, in order, the path, position, count, file position, file size, OS
// error number and OS message.
constexpr char kReadFailureText[] =
    "Cannot Read from file: '%s' Position = %d, Count = %d, FilePosition = %d, FileSize = %d, "
    "ErrorCode:%d. ErrorMessage: %s";
// Shared by four stream codes; its three %d placeholders take the requested position, the current
// position and the size.
constexpr char kStreamPositionText[] = "Cannot set stream position to %d. Position = %d, Size = %d";
constexpr char kStreamTooSmallText[] = "Stream size = %d too small. Should be at least = %d";
// Shared by all five wrong-map-page codes; the two %s take the found page type name and then the
// expected one.
constexpr char kWrongMapPageText[] = "Wrong page type. Found '%s', but expecting: '%s'";
constexpr char kClosedInternalFileText[] = "Cannot perform this operation (%s) on closed internal file";
// One text for three index codes; only the code shows which index check failed.
constexpr char kIndexPageErrorText[] = "Index error: invalid page number";
// Five record lookup codes print this same text, so the code is the only way to tell them apart.
constexpr char kRecordNotFoundText[] = "Record not found";
constexpr char kCannotReadBlobText[] = "Cannot read BLOB field value";

// Sorted by code (checked by a test) so lookups can use binary search.
constexpr ErrorEntry kErrors[] = {
    {ErrorCode::kStreamSeek, kStreamPositionText},
    {ErrorCode::kStreamPosition, kStreamPositionText},
    {ErrorCode::kStreamTooSmall, kStreamTooSmallText},
    {ErrorCode::kStreamBlockHeaderTooSmall, kStreamTooSmallText},
    {ErrorCode::kStreamBlockPosition, kStreamPositionText},
    {ErrorCode::kStreamBlockRead,
     "Cannot read from stream. Position = %d, Stream size = %d, Block size = %d, Bytes Read = %d"},
    {ErrorCode::kDecompressFailed, "Decompress buffer failed. CompAlg = %d, InSize = %d, OutSize = %d"},
    {ErrorCode::kDecompressedSize, "Decompress buffer failed. UncompSize = %d, Header.UncompSize = %d"},
    {ErrorCode::kDecompressedChecksum, "Decompress buffer failed. CheckSum = %d, Header.Crc32 = %d"},
    {ErrorCode::kStreamReadSize, "Cannot read from stream. ReadSize = %d"},
    {ErrorCode::kStreamSetPosition, kStreamPositionText},
    {ErrorCode::kDatasetReadOnly, "Dataset is in read only mode"},
    {ErrorCode::kQueryOpenTable, "Error on opening table \"%s\" (InMemory = %d) in SQL query: %s"},
    {ErrorCode::kQueryCannotFindField, "Cannot find field %s"},
    {ErrorCode::kDatabaseNotOpened, "Error - database file is not opened."},
    {ErrorCode::kDatabaseInUse, "Error - database file %s is in use."},
    {ErrorCode::kHeaderReadFailed, kReadFailureText},
    {ErrorCode::kInvalidFileFormat, "Invalid file format. Found signature: '%s', expected: '%s'"},
    {ErrorCode::kInvalidPageNo, "Invalid PageNo = %d"},
    {ErrorCode::kInvalidPageOffset, "Error - invalid page offset = %d, page size = %d"},
    {ErrorCode::kPageUsedByOtherSession, "Page is used by other session"},
    {ErrorCode::kIndexInvalidPosition, "Index error: invalid position"},
    {ErrorCode::kIndexBrokenLink, kIndexPageErrorText},
    {ErrorCode::kInvalidPageNumber, "Invalid page number"},
    {ErrorCode::kRecNoOutOfRange, "Cannot set RecNo greater than RecordCount"},
    {ErrorCode::kIndexNoRoot, kIndexPageErrorText},
    {ErrorCode::kIndexMissingPage, kIndexPageErrorText},
    {ErrorCode::kInvalidPageRecordCount, "Invalid number of records on page"},
    {ErrorCode::kNoFields, "Error creating table - no fields were specified"},
    {ErrorCode::kRecordNotOnPage, "Record not found. PageNo=%d, PageRecordCount=%d"},
    {ErrorCode::kRecordNotFound, kRecordNotFoundText},
    {ErrorCode::kRecordNotAtPosition, kRecordNotFoundText},
    {ErrorCode::kRecordNotFoundById, kRecordNotFoundText},
    {ErrorCode::kRecordNotFoundPrior, kRecordNotFoundText},
    {ErrorCode::kRecordNotFoundNext, kRecordNotFoundText},
    {ErrorCode::kZeroBlockSize, "Stream block size = 0 is not allowed"},
    {ErrorCode::kPageTypeMismatch,
     "Invalid page type. Possible data corruption. Expecting type %d, but found %d"},
    {ErrorCode::kDirectFilePageType, "Invalid PageType found: %d but expecting: %d"},
    {ErrorCode::kDirectFileClosed, kClosedInternalFileText},
    {ErrorCode::kCannotReadBlob, kCannotReadBlobText},
    {ErrorCode::kBlobFieldNotFound, "Cannot find blob field"},
    {ErrorCode::kInvalidBlobFieldId, "Invalid blob field ID"},
    {ErrorCode::kRecordTooLarge,
     "Cannot create table. Record is too large to fit in current database page. Please increase page "
     "size of database file or decrease record size"},
    {ErrorCode::kInvalidSessionId, "Invalid Session ID"},
    {ErrorCode::kTableDecompression, "Table file decompression error. Possible table corruption"},
    {ErrorCode::kTableExclusive, "Cannot access table '%s' in exclusive mode. Table is open by another user"},
    {ErrorCode::kTableLocked, "Cannot open table '%s'. Table is locked"},
    {ErrorCode::kDatabaseLocked, "Database is locked"},
    {ErrorCode::kMixedUserModes, "Cannot open database in multi-user and signle-user mode at the same time"},
    {ErrorCode::kInvalidDatabaseFormat, "Invalid database format"},
    {ErrorCode::kCannotUnlockSessions, "Cannot unlock sessions file"},
    {ErrorCode::kInvalidBlobSize, "Invalid blob field size"},
    {ErrorCode::kCannotLoadBlob, kCannotReadBlobText},
    {ErrorCode::kEscapeLength,
     "Invalid escape character length (should be a single character) at line %d, column %d"},
    {ErrorCode::kPageReadFailed, "Error reading database file page. Page No: %d, type %d"},
    {ErrorCode::kIncompatibleTypes, "Cannot compare Incompatible DataTypes: '%s' and '%s'"},
    {ErrorCode::kUnknownDataType, "Unknown DataType: '%s'"},
    {ErrorCode::kInvalidNumber, "Invalid numeric symbol '%s' at line %d, column %d"},
    {ErrorCode::kNotStringArgument, "Not string argument in function '%s'"},
    {ErrorCode::kSearchCondition, "Search condition is not applicable"},
    {ErrorCode::kTokenExpected, "Token '%s' expected, but '%s' found at line %d, column %d"},
    {ErrorCode::kOrderColumnNotFound, "Column '%s' from ORDER BY clause not found"},
    {ErrorCode::kFieldNotFound, "Field '%s' not found"},
    {ErrorCode::kUnknownConstraintType, "Unknown Constraint Type: '%d'"},
    {ErrorCode::kCannotOpenFile, "Cannot open file:'%s' Error code: %d. ErrorMessage: %s"},
    {ErrorCode::kUnknownAccessMode, "Unknown Access mode: '%d'"},
    {ErrorCode::kUnknownShareMode, "Unknown Share mode: '%d'"},
    {ErrorCode::kUnknownPageType, "Unknown Page Type: (%d)"},
    {ErrorCode::kInternalFileReadSize, "Cannot Read internal file. FileSize=%d. ReadSize=%d"},
    {ErrorCode::kInternalFileChainShort,
     "Cannot Read % bytes from internal file. FileSize=%d. ReadSize=%d, Count=%d"},
    {ErrorCode::kTransactedFileClosed, kClosedInternalFileText},
    {ErrorCode::kTableNotExists, "Table '%s' not exists."},
    {ErrorCode::kWrongMapPage, kWrongMapPageText},
    {ErrorCode::kWrongMapPageOfExtent, kWrongMapPageText},
    {ErrorCode::kWrongMapPageOnAdd, kWrongMapPageText},
    {ErrorCode::kWrongMapPageOnFree, kWrongMapPageText},
    {ErrorCode::kWrongMapPageOnRead, kWrongMapPageText},
    {ErrorCode::kCannotDeleteMapPage, "Cannot delete PFS or EAM page. PageNo=%d"},
    {ErrorCode::kCryptoHeaderReadFailed, kReadFailureText},
    {ErrorCode::kLockedBytesReadFailed, kReadFailureText},
    {ErrorCode::kIncorrectPassword, "Cannot open database - incorrect password"},
    {ErrorCode::kDecryptPageFailed, "Decrypt page error. Check CRC failed. PageNo: %d"},
    {ErrorCode::kUnsupportedCipher, "Cannot open database - encryption algorithm %d is not supported"},
};

}  // namespace

// Integers print in decimal through std::to_string, so a negative offset shows as "-1". Otherwise
// the variant holds the string alternative, which is returned as stored.
std::string ErrorArg::text() const {
  if (const auto* number = std::get_if<int64_t>(&value_)) return std::to_string(*number);
  return std::get<std::string>(value_);
}

// lower_bound finds the first entry whose code is not below `code`, and the equality test rejects
// codes that fall between entries or past the end. For example 10084 lands on the 10086 entry and
// yields nullptr. The search relies on kErrors staying sorted, or present codes can be missed.
const char* errorTemplate(ErrorCode code) {
  const auto* end = std::end(kErrors);
  const auto* it = std::lower_bound(std::begin(kErrors), end, code,
                                    [](const ErrorEntry& e, ErrorCode c) { return e.code < c; });
  return (it != end && it->code == code) ? it->pattern : nullptr;
}

// Reports whether kErrors is in ascending code order, the precondition of errorTemplate's binary
// search. With a strict less-than, equal neighbouring codes still count as sorted.
bool errorTableIsSorted() {
  return std::is_sorted(std::begin(kErrors), std::end(kErrors),
                        [](const ErrorEntry& a, const ErrorEntry& b) { return a.code < b.code; });
}

std::string formatMessage(std::string_view pattern, std::initializer_list<ErrorArg> args) {
  std::string out;
  // The extra 32 bytes are only a starting guess for substituted text; the string grows past it as
  // needed.
  out.reserve(pattern.size() + 32);
  auto next = args.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // A placeholder is replaced only when '%' is directly followed by 's' or 'd' and an argument
    // remains. Otherwise the character is copied, so "Read % bytes" keeps its '%'. "Invalid PageNo
    // = %d" with argument 7 gives "Invalid PageNo = 7", and with no arguments stays unchanged.
    // Arguments beyond the last placeholder are ignored, and the type letter is not checked
    // against the argument kind.
    if (c == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 's' || pattern[i + 1] == 'd') &&
        next != args.end()) {
      out += next->text();
      ++next;
      // Skips the 's' or 'd' letter so it is not copied after the substituted text.
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

EABSException makeError(ErrorCode code, std::initializer_list<ErrorArg> args) {
  const char* pattern = errorTemplate(code);
  // Unknown codes drop their arguments but keep the numeric code, so callers matching on code()
  // still see it.
  if (pattern == nullptr) return EABSException(toInt(code), "Engine error " + std::to_string(toInt(code)));
  return EABSException(toInt(code), formatMessage(pattern, args));
}

// Throws by value, so handlers can catch EABSException or its std::runtime_error base.
void raiseError(ErrorCode code, std::initializer_list<ErrorArg> args) { throw makeError(code, args); }

}  // namespace dbengine
