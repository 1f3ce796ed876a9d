// `qvt about`: what this tool is and which formats it reads.
#include <iostream>

#include "cli/CliSupport.h"
#include "cli/CommandRegistry.h"

namespace {
qvt::RegisterCommand about("about", "Show what qvt reads and how to get help", [](CLI::App&) {
  return [] {
    std::cout << "qvt 0.1 - reads Quillvault notes books (.qvt files, or reader programs carrying a book).\n"
                 "Run 'qvt --help' for the list of commands and 'qvt COMMAND --help' for one command.\n";
    return qvt::kExitOk;
  };
});
}  // namespace
