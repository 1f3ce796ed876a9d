// Placeholder until the cipher implementations land: every encrypted book is refused.
#include "dbengine/crypto/DatabaseCipher.h"

#include "dbengine/base/ErrorTable.h"

namespace dbengine {

std::unique_ptr<DatabaseCipher> DatabaseCipher::create(uint8_t, std::string_view) {
  raiseError(30445);
}

}  // namespace dbengine
