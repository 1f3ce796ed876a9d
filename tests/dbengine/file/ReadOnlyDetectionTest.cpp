// Read-only detection: skipped entirely when the caller asks for read-only, so the book is
// never opened for writing; otherwise the attribute, the read-write open and the write-back
// probe each make the file read-only.
#include <gtest/gtest.h>

#include "dbengine/file/TABSDiskPageManager.h"
#include "dbwriter/DatabaseBuilder.h"
#include "tests/dbengine/support/EngineTestSupport.h"
#include "tests/support/CaseName.h"

using namespace dbengine;
using namespace enginetest;

namespace {

// The first four fields are the situation set up (caller's request, file attribute, refused
// read-write open, failing writes); the last two are the expected outcome.
struct Probe {
  bool askReadOnly;
  bool readOnlyAttribute;
  bool refuseReadWrite;
  bool failWrites;
  bool expectReadOnly;
  bool expectWriteOpen;
};

class ReadOnlyDetection : public ::testing::TestWithParam<Probe> {};

// Reports every write as failed, with 0 bytes written and error 13, "Permission denied", whatever
// the mode it was opened in.
class WriteFailingFile : public MemoryFile {
 public:
  using MemoryFile::MemoryFile;
  IoResult writeAt(uint64_t, const void*, size_t) override {
    return IoResult{false, 0, 13, "Permission denied"};
  }
};

}  // namespace

TEST_P(ReadOnlyDetection, DecidesTheAccessMode) {
  const Probe& p = GetParam();
  auto image = std::make_shared<std::vector<uint8_t>>(dbwriter::DatabaseBuilder().build());
  std::vector<TABSAccessMode> opens;
  MemoryFileOpener opener;
  opener.add(
      "book",
      [&](TABSAccessMode access) -> std::unique_ptr<FileAccess> {
        opens.push_back(access);
        if (access == TABSAccessMode::amReadWrite && p.refuseReadWrite) return nullptr;
        if (p.failWrites) return std::make_unique<WriteFailingFile>(*image);
        return std::make_unique<MemoryFile>(*image, access == TABSAccessMode::amReadOnly);
      },
      p.readOnlyAttribute);
  TABSDiskPageManager manager(testHooks(opener));
  bool readOnly = p.askReadOnly, repair = false, multi = false;
  // `readOnly` is both the request and the answer: OpenDatabase may turn false into true.
  manager.OpenDatabase("book", {}, readOnly, repair, true, multi);
  EXPECT_EQ(readOnly, p.expectReadOnly);
  EXPECT_EQ(manager.File().AccessMode(),
            p.expectReadOnly ? TABSAccessMode::amReadOnly : TABSAccessMode::amReadWrite);
  // True if a read-write open was requested at least once, even if it was refused.
  const bool wroteOpen = std::count(opens.begin(), opens.end(), TABSAccessMode::amReadWrite) > 0;
  EXPECT_EQ(wroteOpen, p.expectWriteOpen);
}

// Asking read-write ends read-only in three ways: a read-only attribute, with no read-write open
// attempted; a refused read-write open; or a failed write-back after a successful read-write open.
INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlyDetection,
                         ::testing::Values(
                             // The reader always asks for read-only: no probe, no read-write open at all.
                             Probe{true, false, false, false, true, false},
                             Probe{false, false, false, false, false, true},
                             Probe{false, true, false, false, true, false},
                             Probe{false, false, true, false, true, true},
                             Probe{false, false, false, true, true, true}),
                         [](const auto& testCase) {
                           // Builds names such as askReadWrite_failWrites from the input fields
                           // only.
                           const Probe& p = testCase.param;
                           return std::string(p.askReadOnly ? "askReadOnly" : "askReadWrite") +
                                  (p.readOnlyAttribute ? "_readOnlyAttribute" : "") +
                                  (p.refuseReadWrite ? "_refuseReadWrite" : "") +
                                  (p.failWrites ? "_failWrites" : "");
                         });

// Counts writes through the fault plan: a read-only open must leave the count at 0.
TEST(ReadOnlyDetectionBytes, ReadOnlyOpenLeavesTheBookUntouched) {
  const auto image = dbwriter::DatabaseBuilder().build();
  auto plan = std::make_shared<FaultPlan>();
  MemoryFileOpener opener;
  addPlanned(opener, "book", image, plan);
  TABSDiskPageManager manager(testHooks(opener));
  bool readOnly = true, repair = false, multi = false;
  manager.OpenDatabase("book", {}, readOnly, repair, true, multi);
  EXPECT_EQ(plan->writes, 0);
}
