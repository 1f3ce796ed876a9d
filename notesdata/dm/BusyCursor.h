// The hourglass around long data operations. The core only announces busy periods; the window
// layer implements the interface with the platform cursor. A null indicator shows nothing.
#pragma once

namespace notesdata {

class BusyIndicator {
 public:
  virtual ~BusyIndicator() = default;
  // begin() remembers the current cursor and shows the busy one; end() restores what begin()
  // remembered. Calls nest.
  virtual void begin() = 0;
  virtual void end() noexcept = 0;
};

// Holds the busy cursor for a scope, restoring it also when the scope is left by an exception.
class BusyScope {
 public:
  explicit BusyScope(BusyIndicator* indicator) : indicator_(indicator) {
    if (indicator_) indicator_->begin();
  }
  ~BusyScope() {
    if (indicator_) indicator_->end();
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  BusyIndicator* indicator_;
};

}  // namespace notesdata
