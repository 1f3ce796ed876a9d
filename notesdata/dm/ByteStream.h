// Minimal stream interfaces through which the data layer reads BLOB values and writes unpacked
// or deciphered bytes, plus in-memory implementations. The data module adapts the engine's
// BLOB streams to ByteSource; tests use the memory ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace notesdata {

// A readable, seekable byte stream. Not thread-safe.
class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // Copies up to buffer.size() bytes from the current position and advances past them.
  // Returns the count copied; 0 only at the end. May throw the owner's error on a failed read.
  virtual size_t read(std::span<uint8_t> buffer) = 0;
  virtual uint64_t size() const = 0;
  virtual uint64_t position() const = 0;
  // Positions beyond the end are clamped to the end.
  virtual void seek(uint64_t position) = 0;
};

// An append-only byte stream. Throws on failure; a write either stores every byte or throws.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::span<const uint8_t> bytes) = 0;
};

// Reads a span it does not own; the bytes must outlive the source.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t read(std::span<uint8_t> buffer) override;
  uint64_t size() const override { return bytes_.size(); }
  uint64_t position() const override { return pos_; }
  void seek(uint64_t position) override;

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

// Collects everything written into a vector.
class VectorSink : public ByteSink {
 public:
  void write(std::span<const uint8_t> bytes) override;

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace notesdata
