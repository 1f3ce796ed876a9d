// Content enciphering for the book builder.
#include "bookbuilder/ContentEncryptor.h"

#include <cryptopp/aes.h>
#include <cryptopp/modes.h>

namespace bookbuilder {

// Enciphers in place only the leading whole blocks: 37 bytes with 16-byte blocks gives whole = 32,
// so the last 5 bytes stay plain; anything shorter than one block is left untouched.
void EncryptBlocks(std::span<uint8_t> data, const notesdata::ContentKey& key) {
  size_t whole = data.size() - data.size() % notesdata::kCipherBlockSize;
  if (whole == 0) return;
  CryptoPP::ECB_Mode<CryptoPP::AES>::Encryption aes(key.data(), key.size());
  aes.ProcessData(data.data(), data.data(), whole);
}

// Works on a copy, so the result always has exactly the input's length, and the key comes from the
// password and salt.
std::vector<uint8_t> EncryptContent(std::span<const uint8_t> plain, std::string_view password,
                                    const notesdata::ContentSalt& salt) {
  std::vector<uint8_t> data(plain.begin(), plain.end());
  EncryptBlocks(data, notesdata::MakeContentKey(password, salt));
  return data;
}

}  // namespace bookbuilder
