// Content key, password digest and deciphering of item documents and attachment data.
#include "notesdata/cipher/ContentCipher.h"

#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/aes.h>
#include <cryptopp/md5.h>
#include <cryptopp/modes.h>

#include <vector>

namespace notesdata {
namespace {

std::array<uint8_t, 16> md5WithSalt(std::span<const uint8_t> data, const ContentSalt& salt) {
  CryptoPP::Weak::MD5 md5;
  md5.Update(data.data(), data.size());
  md5.Update(salt.bytes.data(), salt.bytes.size());
  std::array<uint8_t, 16> out{};
  md5.Final(out.data());
  return out;
}

// Fills `chunk` as far as the source allows; short reads from the source must not move the
// block boundaries, which count from the start of the data.
size_t readFull(ByteSource& source, std::span<uint8_t> chunk) {
  size_t filled = 0;
  while (filled < chunk.size()) {
    size_t got = source.read(chunk.subspan(filled));
    if (got == 0) break;
    filled += got;
  }
  return filled;
}

}  // namespace

ContentKey MakeContentKey(std::string_view password, const ContentSalt& salt) {
  return md5WithSalt({reinterpret_cast<const uint8_t*>(password.data()), password.size()}, salt);
}

PasswordDigestBytes PasswordDigest(std::string_view password, const ContentSalt& salt) {
  auto hash = MakeContentKey(password, salt);
  for (int round = 0; round < kPasswordDigestRounds; ++round) hash = md5WithSalt(hash, salt);
  return hash;
}

void DecryptBlocks(std::span<uint8_t> data, const ContentKey& key) {
  size_t whole = data.size() - data.size() % kCipherBlockSize;
  if (whole == 0) return;
  CryptoPP::ECB_Mode<CryptoPP::AES>::Decryption aes(key.data(), key.size());
  aes.ProcessData(data.data(), data.data(), whole);
}

void DecryptContent(ByteSource& source, std::string_view password, ByteSink& destination,
                    const ContentSalt& salt, BusyIndicator* busy) {
  BusyScope busyScope(busy);
  ContentKey key = MakeContentKey(password, salt);
  source.seek(0);
  std::vector<uint8_t> chunk(kCipherChunkSize);
  while (true) {
    size_t got = readFull(source, chunk);
    if (got == 0) break;
    std::span<uint8_t> filled(chunk.data(), got);
    DecryptBlocks(filled, key);
    destination.write(filled);
    if (got < chunk.size()) break;
  }
}

}  // namespace notesdata
