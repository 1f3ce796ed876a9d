// Runs the built qvt (or any command) as a user would from a shell, capturing what it prints
// and how it exits; scratch folders and files for the books it reads.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qvtest {

struct CommandRun {
  int status = -1;  // the exit status, -1 when the program did not exit normally
  std::string out;
  std::string err;

  // Both streams, standard output first.
  std::string all() const { return out + err; }
};

// Runs `command` through the shell with stdin from /dev/null unless the command redirects it.
// Standard output and standard error are captured apart.
CommandRun runCommand(const std::string& command);

// Runs `qvt ARGUMENTS`. Arguments pass through the shell: quote what it treats specially.
CommandRun qvt(const std::string& arguments);

// The path of the built qvt.
std::string qvtPath();

// A private folder below the temporary directory, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

void writeFile(const std::string& path, const std::string& bytes);
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
std::string readFile(const std::string& path);

}  // namespace qvtest
