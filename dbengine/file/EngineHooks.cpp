// Defaults of the injectable waits and factories.
#include "dbengine/file/EngineHooks.h"

#include <thread>

namespace dbengine {

void EngineHooks::pause(std::chrono::milliseconds duration) const {
  // An injected sleep replaces the real wait, so lock and reopen retries can run without delay.
  if (sleep) {
    sleep(duration);
  } else {
    std::this_thread::sleep_for(duration);
  }
}

std::unique_ptr<DatabaseCipher> EngineHooks::makeCipher(uint8_t cipherNumber,
                                                        std::string_view password) const {
  // An injected factory fully replaces DatabaseCipher::create, and whatever it returns goes to the
  // caller unchanged.
  return cipherFactory ? cipherFactory(cipherNumber, password)
                       : DatabaseCipher::create(cipherNumber, password);
}

}  // namespace dbengine
