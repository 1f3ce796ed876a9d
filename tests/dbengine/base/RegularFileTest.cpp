// Input files that are not regular files are refused at once: nothing ever blocks on a FIFO.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "dbengine/base/DiskFile.h"
#include "dbengine/base/RegularFile.h"

namespace dbengine {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh mkdtemp directory holding a folder, a FIFO, a bound Unix socket and a
// plain file, all removed in TearDown.
class SpecialFiles : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qv-special-XXXXXX").string();
    // mkdtemp fills in the XXXXXX inside the buffer it is given, so pattern must be a writable
    // string.
    dir_ = ::mkdtemp(pattern.data());
    fs::create_directory(dir_ / "folder");
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (dir_ / "socket").string();
    // sun_path is a fixed array, so the path and its terminator must fit before strcpy.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    // Binding creates the socket entry on disk at that path.
    ASSERT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    std::ofstream(dir_ / "plain") << "plain bytes";
  }
  void TearDown() override {
    ::close(socket_);
    fs::remove_all(dir_);
  }
  std::vector<std::string> specialPaths() const {
    // /dev/null adds a character device from outside the temporary directory.
    return {(dir_ / "folder").string(), (dir_ / "fifo").string(), (dir_ / "socket").string(), "/dev/null"};
  }

  fs::path dir_;
  int socket_ = -1;
};

TEST_F(SpecialFiles, AreRefusedAsNotARegularFile) {
  for (const std::string& path : specialPaths()) {
    // Read-only and read-write opens must both be refused, returning -1 with kNotRegularFile.
    for (int flags : {O_RDONLY, O_RDWR}) {
      OpenFailure failure;
      EXPECT_EQ(OpenRegularFile(path, flags, failure), -1) << path;
      EXPECT_EQ(failure.message, kNotRegularFile) << path;
    }
    std::string content;
    std::string reason;
    EXPECT_FALSE(ReadRegularFile(path, content, reason)) << path;
    EXPECT_EQ(reason, kNotRegularFile) << path;

    IoResult error;
    // DiskFile reports the refusal in osMessage.
    EXPECT_EQ(DiskFile::open(path, DiskFile::Access::ReadOnly, error), nullptr) << path;
    EXPECT_EQ(error.osMessage, kNotRegularFile) << path;
  }
}

TEST_F(SpecialFiles, ARegularFileOpensInBlockingMode) {
  OpenFailure failure;
  const int fd = OpenRegularFile((dir_ / "plain").string(), O_RDONLY, failure);
  ASSERT_GE(fd, 0) << failure.message;
  // The descriptor of a regular file is expected in blocking mode, with close-on-exec set.
  EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
  ::close(fd);

  std::string content;
  std::string reason;
  EXPECT_TRUE(ReadRegularFile(dir_ / "plain", content, reason));
  EXPECT_EQ(content, "plain bytes");
  // With a limit of 5, the 11-byte file is refused, and the reason names the limit.
  EXPECT_FALSE(ReadRegularFile(dir_ / "plain", content, reason, 5));
  EXPECT_EQ(reason, "larger than 5 bytes");
  EXPECT_FALSE(ReadRegularFile(dir_ / "absent", content, reason));
  // A missing file reports the system text for ENOENT.
  EXPECT_EQ(reason, std::strerror(ENOENT));
}

}  // namespace
}  // namespace dbengine
