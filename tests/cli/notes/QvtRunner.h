// Runs the built qvt on books written at test time into a private temporary folder.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bookbuilder/NotesBookWriter.h"

namespace clinotes {

// The result of one qvt run; status stays -1 when the process did not exit normally.
struct QvtRun {
  int status = -1;
  std::string out;
  std::string err;
};

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvt-notes-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why the pattern is a mutable string passed
    // through data().
    path_ = ::mkdtemp(pattern.data());
  }
  // Removes the folder and everything written into it, stderr.txt included.
  ~TempFolder() { std::filesystem::remove_all(path_); }
  // Copying is deleted so that two objects never remove the same folder.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline void writeFile(const std::string& path, const std::string& bytes) {
  // Binary mode writes the bytes exactly as given, with no newline translation.
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBook(const bookbuilder::NotesBook& book, const std::string& path) {
  const std::vector<uint8_t> image = bookbuilder::NotesBookWriter().build(book);
  writeFile(path, std::string(image.begin(), image.end()));
}

// Runs `qvt ARGUMENTS` with stdin from /dev/null (no password prompt). Arguments hold no
// characters the shell treats specially.
inline QvtRun qvt(const std::string& arguments, const TempFolder& scratch) {
  const std::string errPath = scratch.file("stderr.txt");
  // popen captures only stdout, so stderr goes to a file that 2> truncates on each run; stdin from
  // /dev/null leaves nothing for a prompt to read.
  const std::string command = std::string(QVT_PATH) + " " + arguments + " </dev/null 2>" + errPath;
  QvtRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
  // pclose returns a wait status; a process ended by a signal gives status -1.
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Read only after pclose, once the child has exited and stderr.txt is complete.
  run.err = readFile(errPath);
  return run;
}

}  // namespace clinotes
