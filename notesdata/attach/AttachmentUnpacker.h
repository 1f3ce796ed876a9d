// Unpacking a packed attachment: the Data value is one zlib stream (RFC 1950) of the file's
// bytes, deciphered beforehand when the owning item is encrypted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "notesdata/attach/SafeOutputFile.h"
#include "notesdata/dm/ByteStream.h"

namespace notesdata {

constexpr size_t kUnpackWriteSize = 16534;     // inflated bytes per write
constexpr size_t kUnpackReadSize = 64 * 1024;  // packed bytes per read of the source

// Inflates the zlib stream at the source's current position into `sink`, one write per full
// kUnpackWriteSize piece (the last piece shorter). Stops at the end of the stream and leaves
// the source just after it. A source that ends inside the stream is not an error: what was
// inflated so far is written. Invalid data throws ENotesError kDecompression with zlib's
// message for the case ("data error", ...); pieces written before stay written.
// Returns the number of bytes written.
uint64_t InflateAttachment(ByteSource& source, ByteSink& sink);

// Checks that `fileName` inside `folder` may be created (or replaced) before reading anything,
// inflates into a SafeOutputFile and puts the file in place only when the whole stream was
// inflated. When inflating fails, an existing file keeps its content and no new file appears.
uint64_t UnpackAttachment(ByteSource& source, const std::filesystem::path& folder, std::string_view fileName,
                          ExistingFile existing = ExistingFile::kReplace);

}  // namespace notesdata
