// The item content cipher: AES-128 in electronic code book mode over every complete 16-byte
// block from the first byte; the last (length mod 16) bytes are stored as they are. No header,
// padding, IV or checksum: the enciphered data is exactly as long as the plain data, and a
// wrong key cannot be told from the right one here.
//   key    K = MD5(password bytes || salt)
//   digest D = H1001 where H0 = K and Hi = MD5(Hi-1 || salt)   (1002 MD5 computations)
// Password bytes are the UTF-8 text of the password, without terminator.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "notesdata/cipher/ContentSalt.h"
#include "notesdata/dm/BusyIndicator.h"
#include "notesdata/dm/ByteStream.h"

namespace notesdata {

using ContentKey = std::array<uint8_t, 16>;
using PasswordDigestBytes = std::array<uint8_t, 16>;

constexpr size_t kCipherBlockSize = 16;
// Deciphering streams in chunks of this size; a multiple of the block size, so only the very
// end of the data can hold an incomplete block.
constexpr size_t kCipherChunkSize = 8192;
constexpr int kPasswordDigestRounds = 1001;

ContentKey MakeContentKey(std::string_view password, const ContentSalt& salt = ContentSalt::Default());

// The value HeadTable.NotePass holds for `password`.
PasswordDigestBytes PasswordDigest(std::string_view password,
                                   const ContentSalt& salt = ContentSalt::Default());

// Deciphers the complete blocks of `data` in place and leaves the incomplete tail unchanged.
void DecryptBlocks(std::span<uint8_t> data, const ContentKey& key);

// Reads `source` from its start to its end and appends the deciphered bytes to `destination`,
// announcing the work to `busy`. Errors of the streams propagate; the busy period ends anyway.
void DecryptContent(ByteSource& source, std::string_view password, ByteSink& destination,
                    const ContentSalt& salt = ContentSalt::Default(), BusyIndicator* busy = nullptr);

}  // namespace notesdata
