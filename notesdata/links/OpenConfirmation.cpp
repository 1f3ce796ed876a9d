// The confirmation rule for opening link targets and link attachments.
#include "notesdata/links/OpenConfirmation.h"

#include <sys/stat.h>

#include <array>
#include <fstream>

#include "base/text/HexDigit.h"
#include "notesdata/links/LinkKind.h"

namespace notesdata {
namespace {

// Extensions that run code when opened on some desktop (compared in lower case).
constexpr std::array<std::string_view, 24> kProgramExtensions = {
    ".exe", ".com", ".bat",  ".cmd", ".msi", ".scr", ".pif", ".vbs", ".vbe", ".js",  ".jse",     ".wsf",
    ".ps1", ".sh",  ".bash", ".csh", ".py",  ".pl",  ".rb",  ".jar", ".run", ".bin", ".desktop", ".appimage"};

// Only ASCII letters are folded; UTF-8 bytes pass through unchanged.
std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

bool hasProgramExtension(std::string_view path) {
  std::string lower = lowerAscii(path);
  size_t slash = lower.find_last_of('/');
  size_t dot = lower.find_last_of('.');
  // The dot must come after the last slash. "/a.b/run" has no extension, while "/tmp/Run.SH" gives
  // ".sh".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  std::string_view extension = std::string_view(lower).substr(dot);
  for (std::string_view known : kProgramExtensions)
    if (extension == known) return true;
  return false;
}

}  // namespace

bool IsExecutableOnDisk(const std::string& path) {
  // The extension test needs no disk access, so a named program counts as executable even when the
  // file does not exist.
  if (hasProgramExtension(path)) return true;
  struct stat info {};
  // A missing path, a directory or any other non-regular file counts as not executable.
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if ((info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) return true;
  std::ifstream file(path, std::ios::binary);
  char start[2] = {};
  // A file shorter than two bytes fails the read and so counts as not executable.
  return file.read(start, 2) && start[0] == '#' && start[1] == '!';
}

std::string FileUrlPath(std::string_view url) {
  if (UrlScheme(url) != "file") return {};
  // UrlScheme returned "file", so the text starts with five scheme characters and a colon in some
  // letter case.
  std::string_view rest = url.substr(5);  // after "file:"
  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    size_t slash = rest.find('/');  // the host part, usually empty
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
  }
  rest = rest.substr(0, rest.find_first_of("?#"));  // before decoding: "%23" is a plain "#"
  std::string path;
  for (size_t i = 0; i < rest.size(); ++i) {
    // A "%" without two hex digits after it is kept as a literal character.
    if (rest[i] == '%' && i + 2 < rest.size() && text::hexDigitValue(rest[i + 1]) >= 0 &&
        text::hexDigitValue(rest[i + 2]) >= 0) {
      path += static_cast<char>(text::hexDigitValue(rest[i + 1]) * 16 + text::hexDigitValue(rest[i + 2]));
      i += 2;
    } else {
      path += rest[i];
    }
  }
  return path;
}

bool NeedsOpenConfirmation(std::string_view target, const ExecutableProbe& isExecutable) {
  std::string scheme = UrlScheme(target);
  // These three schemes are opened without asking.
  if (scheme == "http" || scheme == "https" || scheme == "mailto") return false;
  if (scheme == "file") {
    std::string path = FileUrlPath(target);
    // An empty path means the URL named no usable local file, so confirmation is asked for.
    return path.empty() || isExecutable(path);
  }
  // Any other scheme is confirmed, whatever it names.
  if (!scheme.empty()) return true;
  // With no scheme (this includes drive paths such as "C:\x"), the target is probed as a local
  // path.
  return isExecutable(std::string(target));
}

}  // namespace notesdata
