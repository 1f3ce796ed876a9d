// The search worker thread and its synchronous calls to the owner's thread.
#include "notesdata/search/SearchThread.h"

#include <cmath>

#include "notesdata/search/PatternBuilder.h"
#include "notesdata/search/SearchTexts.h"

namespace notesdata {

TSearchThread::TSearchThread(std::string strFind, const TSearchInput& searchDatas, TSearchResults& results,
                             const TFindOptions& options, TSearchThreadEvents events)
    : strFind_(std::move(strFind)),
      options_(options),
      events_(std::move(events)),
      regExpr_(std::make_unique<TPerlRegEx>(BuildSearchPattern(strFind_, options_), options_.MatchCase,
                                            !options_.RegularExp)),
      matcher_(*regExpr_, options_, searchDatas, results) {
  // Started only after the pattern has compiled and the matcher exists, so a pattern that fails to
  // compile throws before any thread runs.
  thread_ = std::thread([this] { Execute(); });
}

TSearchThread::~TSearchThread() {
  Terminate();
  // A throwing owner's call must not leave the worker running over freed input.
  for (;;) {
    try {
      WaitFor();
      return;
    } catch (...) {
    }
  }
}

void TSearchThread::Execute() {
  try {
    // The stop flag set by Terminate is handed to the matcher as its stop signal.
    if (!matcher_.Run(terminated_, [this] { UpdateLabel(); })) errorMessage_ = matcher_.ErrorMessage();
  } catch (const std::exception& error) {
    errorMessage_ = std::string("The search stopped: ") + error.what();
  } catch (...) {
    errorMessage_ = "The search stopped on an unknown error";
  }
  try {
    // The handler runs on the owner's thread through a synchronous call, and is read only there.
    Synchronize([this] {
      if (onTerminate_) onTerminate_();
    });
  } catch (...) {
  }
  {
    std::lock_guard lock(mutex_);
    // Set only after the last call was served, which lets WaitFor's wait end.
    finished_ = true;
  }
  changed_.notify_all();
}

void TSearchThread::Synchronize(const std::function<void()>& call) {
  {
    std::lock_guard lock(mutex_);
    // Pointing at the caller's function is enough: this method blocks until the owner marks the
    // call done.
    pendingCall_ = &call;
    callDone_ = false;
  }
  changed_.notify_all();
  // Wake is called without the lock held, so the owner's thread can take it to serve the call; a
  // throwing Wake is ignored.
  if (events_.Wake) {
    try {
      events_.Wake();
    } catch (...) {
    }
  }
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return callDone_; });
}

bool TSearchThread::ServeSynchronize() {
  const std::function<void()>* call = nullptr;
  {
    std::lock_guard lock(mutex_);
    call = pendingCall_;
    // Cleared before running, so a second serve cannot run the same call twice.
    pendingCall_ = nullptr;
  }
  if (call == nullptr) return false;
  // Release the worker even when the owner's call throws; the exception stays on this thread.
  struct Release {
    TSearchThread& owner;
    ~Release() {
      {
        std::lock_guard lock(owner.mutex_);
        owner.callDone_ = true;
      }
      owner.changed_.notify_all();
    }
  } release{*this};
  (*call)();
  return true;
}

void TSearchThread::WaitFor() {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return pendingCall_ != nullptr || finished_; });
      if (pendingCall_ == nullptr) break;
    }
    ServeSynchronize();
  }
  if (thread_.joinable()) thread_.join();
}

bool TSearchThread::Finished() const {
  std::lock_guard lock(mutex_);
  return finished_;
}

void TSearchThread::UpdateLabel() {
  Synchronize([this] {
    if (events_.SetLabel) events_.SetLabel(formatSearchLabel(strFind_, Count(), HitItemCount()));
    // Guards the division; FindLen 250 of TotalLen 1000 gives 25 percent.
    if (events_.SetProgress && TotalLen() > 0) {
      events_.SetProgress(static_cast<int>(
          std::llround(static_cast<double>(FindLen()) * 100.0 / static_cast<double>(TotalLen()))));
    }
  });
}

}  // namespace notesdata
