// qvt: the command-line tool over the reader's core (inspect, query, print, search, extract).
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>

#include "cli/CliSupport.h"
#include "cli/CommandRegistry.h"

// Builds the parser from the command registry, sorted by name so help lists commands
// alphabetically, and requires exactly one subcommand. Each entry's setup adds its options and
// returns the runner called after parsing. Parse errors, --help and --version go through CLI11's
// exit handling, where status 0 maps to kExitOk and anything else to kExitUsage.
int main(int argc, char** argv) {
  CLI::App app{"qvt - inspect and read Quillvault notes books"};
  app.require_subcommand(1);
  app.set_version_flag("--version", "qvt 0.1");

  auto& registry = qvt::commandRegistry();
  std::sort(registry.begin(), registry.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  std::vector<std::pair<CLI::App*, std::function<int()>>> runners;
  for (auto& entry : registry) {
    CLI::App* command = app.add_subcommand(entry.name, entry.description);
    runners.emplace_back(command, entry.setup(*command));
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int status = app.exit(e);
    return status == 0 ? qvt::kExitOk : qvt::kExitUsage;
  }
  for (auto& [command, run] : runners) {
    if (command->parsed()) return run();
  }
  return qvt::kExitUsage;
}
