// Whether handing a target to the system's opener needs the user's confirmation first. A
// document can hold any link; opening must never start a program silently, so executables,
// scripts and addresses of schemes other than http, https and mailto are confirmed ("Open
// ...?" with the full target shown) before anything happens.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace notesdata {

// Tells whether a local path is a program or a script: a regular file with an execute
// permission bit, a name with a program or script extension, or a file starting with "#!".
using ExecutableProbe = std::function<bool(const std::string& path)>;
bool IsExecutableOnDisk(const std::string& path);

// The local path of a file: URL ("file:///a%20b" -> "/a b"); empty for other texts.
std::string FileUrlPath(std::string_view url);

// `target` is a plain local path (already resolved by the caller) or a URL.
bool NeedsOpenConfirmation(std::string_view target, const ExecutableProbe& isExecutable = IsExecutableOnDisk);

}  // namespace notesdata
