// Enciphering item documents and attachment data the way the reader deciphers them: AES-128
// ECB over whole 16-byte blocks, the incomplete tail left as it is, nothing added.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "notesdata/cipher/ContentCipher.h"

namespace bookbuilder {

void EncryptBlocks(std::span<uint8_t> data, const notesdata::ContentKey& key);

std::vector<uint8_t> EncryptContent(std::span<const uint8_t> plain, std::string_view password,
                                    const notesdata::ContentSalt& salt = notesdata::ContentSalt::Default());

}  // namespace bookbuilder
