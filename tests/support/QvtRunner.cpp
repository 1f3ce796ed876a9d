// Running commands through popen, standard error through a scratch file.
#include "tests/support/QvtRunner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qvtest {

// Standard error goes to a file made by mkstemp. Only its name is needed, because the shell
// redirects into it, so the descriptor is closed at once.
CommandRun runCommand(const std::string& command) {
  std::string errPattern = (std::filesystem::temp_directory_path() / "qvt-stderr-XXXXXX").string();
  const int errFd = ::mkstemp(errPattern.data());
  if (errFd < 0) throw std::runtime_error("cannot create a scratch file for standard error");
  ::close(errFd);
  CommandRun run;
  // "exec </dev/null" gives the shell and the command an empty stdin, so they cannot wait on the
  // test's input. A redirect inside `command` overrides it.
  FILE* pipe = ::popen(("exec </dev/null; " + command + " 2>" + errPattern).c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
  const int status = ::pclose(pipe);
  // A child ended by a signal has no exit code, so its status is -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = readFile(errPattern);
  std::filesystem::remove(errPattern);
  return run;
}

// QVT_PATH is fixed when the tests are built.
std::string qvtPath() { return QVT_PATH; }

CommandRun qvt(const std::string& arguments) { return runCommand(qvtPath() + " " + arguments); }

// mkdtemp replaces the X's in `pattern` in place, so `pattern` then holds the created folder's
// name.
TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qvt-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a scratch folder");
  path_ = pattern;
}

// Errors are swallowed so that the destructor never throws.
TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// Both overloads truncate an existing file and write the bytes unchanged.
void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace qvtest
