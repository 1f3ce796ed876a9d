// Streaming inflate of packed attachments.
#include "notesdata/attach/AttachmentUnpacker.h"

#include <zlib.h>

#include <vector>

#include "notesdata/records/NotesError.h"

namespace notesdata {
namespace {

// The message is zlib's own text for the return code.
[[noreturn]] void raiseZlib(int code) { throw ENotesError(ENotesError::Kind::kDecompression, zError(code)); }

// Owns one z_stream from inflateInit to inflateEnd; copying is deleted so inflateEnd runs only
// once. The zero initialiser leaves no input pending and lets zlib use its default allocator.
class Inflater {
 public:
  Inflater() {
    int rc = inflateInit(&stream_);
    if (rc != Z_OK) raiseZlib(rc);
  }
  ~Inflater() { inflateEnd(&stream_); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  z_stream* operator->() { return &stream_; }
  z_stream* get() { return &stream_; }

 private:
  z_stream stream_{};
};

}  // namespace

// Each pass of the outer loop fills the output buffer as far as possible before a single sink
// write.
uint64_t InflateAttachment(ByteSource& source, ByteSink& sink) {
  Inflater zs;
  std::vector<uint8_t> input(kUnpackReadSize);
  std::vector<uint8_t> output(kUnpackWriteSize);
  bool sourceEnded = false;
  bool streamEnded = false;
  uint64_t written = 0;

  while (!streamEnded) {
    zs->next_out = output.data();
    zs->avail_out = static_cast<uInt>(output.size());
    while (zs->avail_out > 0) {
      // The source is read again only once zlib has used all buffered input; a read of 0 bytes
      // marks its end.
      if (zs->avail_in == 0 && !sourceEnded) {
        size_t got = source.read(input);
        if (got == 0) {
          sourceEnded = true;
        } else {
          zs->next_in = input.data();
          zs->avail_in = static_cast<uInt>(got);
        }
      }
      // When the source is exhausted with no input left, the loop stops so the partial buffer
      // still gets written.
      if (zs->avail_in == 0 && sourceEnded) break;
      int rc = inflate(zs.get(), Z_NO_FLUSH);
      if (rc == Z_STREAM_END) {
        streamEnded = true;
        break;
      }
      // Z_BUF_ERROR only means "no progress"; with input and room left it cannot recur, so any
      // other code is a fault of the data.
      if (rc != Z_OK && !(rc == Z_BUF_ERROR && zs->avail_in == 0)) raiseZlib(rc);
    }
    size_t produced = output.size() - zs->avail_out;
    if (produced > 0) {
      sink.write({output.data(), produced});
      written += produced;
    }
    // A truncated stream stops here without Z_STREAM_END, after its last inflated bytes were
    // written.
    if (sourceEnded && zs->avail_in == 0) break;
  }
  // Give back what was read beyond the end of the stream.
  if (streamEnded && zs->avail_in > 0) source.seek(source.position() - zs->avail_in);
  return written;
}

uint64_t UnpackAttachment(ByteSource& source, const std::filesystem::path& folder, std::string_view fileName,
                          ExistingFile existing) {
  // The name is checked and the temporary file created before any input is read. If inflating
  // throws, commit is skipped and the destructor removes the temporary file.
  SafeOutputFile file(folder, fileName, existing);
  uint64_t written = InflateAttachment(source, file);
  file.commit();
  return written;
}

}  // namespace notesdata
