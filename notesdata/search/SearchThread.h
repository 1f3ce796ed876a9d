// The search worker: compiles the pattern on the creating (owner's) thread, then matches the
// search input on its own thread and fills the result lists (see TSearchMatcher).
//
// Calls to the owner's thread. The label refreshes, the progress and the termination handler
// run on the owner's thread while the worker waits, like a synchronous call: the worker
// queues the call, invokes `Wake` (from the worker thread) and blocks until the owner's thread
// runs ServeSynchronize(). The worker's last step is always such a call (the termination
// handler), so a handler set with SetOnTerminate before the owner next serves calls is never
// missed. An owner without an event loop (a command-line tool, a test) calls WaitFor().
//
// Lifetime. The search input and the result lists belong to the owner; the worker reads the
// one and writes the other until it ends. The owner must not touch either while the worker
// object exists, except from inside the calls above (the worker is paused then). Destroying
// the object asks the worker to stop and waits for it, serving its pending calls meanwhile;
// the rows found so far stay in the result lists. No exception leaves the worker thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "notesdata/search/FindOptions.h"
#include "notesdata/search/PerlRegEx.h"
#include "notesdata/search/SearchData.h"
#include "notesdata/search/SearchMatcher.h"

namespace notesdata {

// What the worker reaches on the owner's side. SetLabel and SetProgress run on the owner's
// thread; Wake runs on the worker thread and must only arrange for ServeSynchronize() to be
// called on the owner's thread (for instance by posting a queued call), taking care that a
// wake-up arriving after the worker object is gone is dropped.
struct TSearchThreadEvents {
  std::function<void(const std::string& text)> SetLabel;  // the result label
  std::function<void(int percent)> SetProgress;           // optional progress bar
  std::function<void()> Wake;
};

class TSearchThread {
 public:
  // Builds and compiles the pattern for `strFind` on the calling thread (throws ERegExError
  // when it does not compile, before any thread starts), then starts the worker at once.
  TSearchThread(std::string strFind, const TSearchInput& searchDatas, TSearchResults& results,
                const TFindOptions& options, TSearchThreadEvents events);
  // Asks the worker to stop and waits for it; must run on the owner's thread, never from
  // inside one of its own calls.
  ~TSearchThread();
  TSearchThread(const TSearchThread&) = delete;
  TSearchThread& operator=(const TSearchThread&) = delete;

  // The termination handler; owner's thread only.
  void SetOnTerminate(std::function<void()> handler) { onTerminate_ = std::move(handler); }

  // Asks the worker to stop after the current hit or record; any thread.
  void Terminate() { terminated_.store(true); }

  // Runs the worker's pending call, if any; returns whether one ran. Owner's thread only.
  bool ServeSynchronize();

  // Serves the worker's calls until it has ended. Owner's thread only.
  void WaitFor();

  // Whether the worker has ended (its termination handler has run).
  bool Finished() const;

  // Counters and outcome; read them from the owner's calls or after the worker ended.
  int32_t Count() const { return matcher_.Count(); }
  int32_t HitItemCount() const { return matcher_.HitItemCount(); }
  int64_t FindLen() const { return matcher_.FindLen(); }
  int64_t TotalLen() const { return matcher_.TotalLen(); }
  const std::string& FstrFind() const { return strFind_; }
  // Empty unless the search stopped on an error (a pattern limit reached on some record).
  const std::string& ErrorMessage() const { return errorMessage_; }

 private:
  void Execute();
  void Synchronize(const std::function<void()>& call);
  void UpdateLabel();

  std::string strFind_;
  TFindOptions options_;
  TSearchThreadEvents events_;
  std::function<void()> onTerminate_;
  std::unique_ptr<TPerlRegEx> regExpr_;
  TSearchMatcher matcher_;
  std::string errorMessage_;
  std::atomic<bool> terminated_{false};

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  const std::function<void()>* pendingCall_ = nullptr;  // guarded by mutex_
  bool callDone_ = false;                               // guarded by mutex_
  bool finished_ = false;                               // guarded by mutex_
  std::thread thread_;                                  // last: starts after everything above
};

}  // namespace notesdata
