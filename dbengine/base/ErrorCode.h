// Every engine error code by name. The numbers are part of what users see ("qvt: error 30445")
// and what callers match on, so they never change; ErrorTable.cpp maps each one to its message.
// Several codes share a message: the code tells which step failed.
#pragma once

namespace dbengine {

enum class ErrorCode : int {
  // Compressed BLOB streams.
  kStreamSeek = 10079,                 // seek outside the stored data
  kStreamPosition = 10080,             // the stored data cannot be positioned
  kStreamTooSmall = 10081,             // stored data shorter than the descriptor says
  kStreamBlockHeaderTooSmall = 10082,  // a block header runs past the stored data
  kStreamBlockPosition = 10083,        // a block's next position does not move forward
  kStreamBlockRead = 10086,            // truncated block
  kDecompressFailed = 10087,           // the algorithm rejects the block
  kDecompressedSize = 10088,           // wrong decompressed size
  kDecompressedChecksum = 10089,       // checksum mismatch
  kStreamReadSize = 10090,             // a read step would deliver nothing
  kStreamSetPosition = 10103,          // stream position outside the data
  kDatasetReadOnly = 10107,            // a write asked of a read-only dataset
  // Queries.
  kQueryOpenTable = 10303,        // the FROM table cannot be opened
  kQueryCannotFindField = 10305,  // a select-list column does not exist
  // Database file and pages.
  kDatabaseNotOpened = 10459,
  kDatabaseInUse = 10462,
  kHeaderReadFailed = 10464,
  kInvalidFileFormat = 10470,
  kInvalidPageNo = 10471,
  kInvalidPageOffset = 10476,
  kPageUsedByOtherSession = 20090,
  // Record page index.
  kIndexInvalidPosition = 20099,
  kIndexBrokenLink = 20100,  // a sibling link is -1 where one is needed
  kInvalidPageNumber = 20104,
  kRecNoOutOfRange = 20113,
  kIndexNoRoot = 20115,
  kIndexMissingPage = 20116,
  // Records.
  kInvalidPageRecordCount = 20140,
  kNoFields = 20142,
  kRecordNotOnPage = 20143,
  kRecordNotFound = 20144,
  kRecordNotAtPosition = 20145,
  kRecordNotFoundById = 20146,
  kRecordNotFoundPrior = 20147,
  kRecordNotFoundNext = 20148,
  // BLOBs.
  kZeroBlockSize = 20149,
  kPageTypeMismatch = 20153,
  kDirectFilePageType = 20155,
  kDirectFileClosed = 20156,
  kCannotReadBlob = 20162,
  kBlobFieldNotFound = 20171,
  kInvalidBlobFieldId = 20172,
  kRecordTooLarge = 20174,
  kInvalidSessionId = 20186,
  kTableDecompression = 20189,
  kTableExclusive = 20208,
  kTableLocked = 20209,
  kDatabaseLocked = 20230,
  kMixedUserModes = 20235,
  kInvalidDatabaseFormat = 20237,
  kCannotUnlockSessions = 20240,
  kInvalidBlobSize = 20248,
  kCannotLoadBlob = 20291,
  kEscapeLength = 20294,
  kPageReadFailed = 20299,
  // Queries and field types.
  kIncompatibleTypes = 30044,
  kUnknownDataType = 30050,
  kInvalidNumber = 30062,
  kNotStringArgument = 30120,
  kSearchCondition = 30144,
  kTokenExpected = 30184,
  kOrderColumnNotFound = 30195,
  kFieldNotFound = 30197,
  kUnknownConstraintType = 30316,
  // Files.
  kCannotOpenFile = 30364,
  kUnknownAccessMode = 30366,
  kUnknownShareMode = 30367,
  kUnknownPageType = 30382,
  kInternalFileReadSize = 30387,
  kInternalFileChainShort = 30388,
  kTransactedFileClosed = 30389,
  kTableNotExists = 30396,
  // Free-space map pages of the wrong type.
  kWrongMapPage = 30423,
  kWrongMapPageOfExtent = 30424,
  kWrongMapPageOnAdd = 30428,
  kWrongMapPageOnFree = 30430,
  kWrongMapPageOnRead = 30432,
  kCannotDeleteMapPage = 30434,
  // Reads of the open sequence and encryption.
  kCryptoHeaderReadFailed = 30439,
  kLockedBytesReadFailed = 30442,
  kIncorrectPassword = 30445,
  kDecryptPageFailed = 30446,
  kUnsupportedCipher = 30447,
};

constexpr int toInt(ErrorCode code) { return static_cast<int>(code); }

}  // namespace dbengine
