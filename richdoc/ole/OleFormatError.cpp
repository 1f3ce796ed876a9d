// Raising the OLE readers' error.
#include "richdoc/ole/OleFormatError.h"

namespace richdoc::ole {

void corruptOle(const std::string& what) { throw OleFormatError(what); }

}  // namespace richdoc::ole
