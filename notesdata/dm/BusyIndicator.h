// BusyIndicator: the sink long data operations announce their busy periods to. The core only
// announces; the window implements it with the wait cursor. A null indicator shows nothing.
#pragma once

namespace notesdata {

class BusyIndicator {
 public:
  virtual ~BusyIndicator() = default;
  // A busy period starts and ends; the window shows its wait cursor in between and restores
  // what it showed before at end(). Periods nest.
  virtual void begin() = 0;
  virtual void end() noexcept = 0;
};

// One busy period for a scope, ended also when the scope is left by an exception.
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
