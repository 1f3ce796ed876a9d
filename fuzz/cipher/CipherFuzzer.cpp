// Fuzzes the database cipher on arbitrary cipher numbers, passwords, fill bytes and buffer
// lengths: unsupported numbers must raise the engine error, the control-block check must take
// any 256 bytes, and deciphering must undo enciphering for every length (tails included).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "dbengine/base/EABSException.h"
#include "dbengine/crypto/DatabaseCipher.h"
#include "fuzz/support/FuzzSeeds.h"

// Seeds: every cipher number with a password and a buffer of a control block and a tail.
QV_FUZZ_SEEDS(([] {
  qvfuzz::Seeds seeds;
  const std::string password = "secret";
  for (uint8_t number = 0; number < 16; ++number) {
    std::vector<uint8_t> seed{number, 0x20, uint8_t(password.size())};
    seed.insert(seed.end(), password.begin(), password.end());
    for (size_t i = 0; i < dbengine::DatabaseCipher::kControlBlockSize + 13; ++i)
      seed.push_back(uint8_t(i * 7));
    seeds.add("cipher-" + std::to_string(number), std::move(seed));
  }
  return seeds;
}))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Layout: cipher number, fill byte, password length, password, then the buffer.
  if (size < 3) return 0;
  const uint8_t number = data[0] & 0x0f;
  const uint8_t fill = data[1];
  const size_t passwordLength = data[2];
  std::span<const uint8_t> rest(data + 3, size - 3);
  if (passwordLength > rest.size()) return 0;
  const std::string_view password(reinterpret_cast<const char*>(rest.data()), passwordLength);
  rest = rest.subspan(passwordLength);

  std::unique_ptr<dbengine::DatabaseCipher> cipher;
  try {
    cipher = dbengine::DatabaseCipher::create(number, password);
  } catch (const dbengine::EABSException& e) {
    if (e.errorCode() != dbengine::ErrorCode::kUnsupportedCipher) std::abort();
    return 0;
  }
  cipher->setFillByte(fill);

  std::vector<uint8_t> buffer(rest.begin(), rest.end());
  cipher->encipher(buffer);
  cipher->decipher(buffer);
  if (!buffer.empty() && std::memcmp(buffer.data(), rest.data(), buffer.size()) != 0) std::abort();

  if (rest.size() >= dbengine::DatabaseCipher::kControlBlockSize + 4) {
    uint32_t crc = 0;
    std::memcpy(&crc, rest.data() + dbengine::DatabaseCipher::kControlBlockSize, 4);
    cipher->checkControlBlock(rest.first(dbengine::DatabaseCipher::kControlBlockSize), crc);
  }
  return 0;
}
