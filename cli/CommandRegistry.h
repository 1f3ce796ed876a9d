// Each qvt command lives in its own file and registers itself here at start-up, so adding a
// command touches no shared file.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

namespace qvt {

// Declares the command's options on its subcommand `command`; returns the function that runs
// it after parsing (it returns the process exit status). Options bind to state the setup
// function owns (for example a shared_ptr captured by the runner).
using CommandSetup = std::function<std::function<int()>(CLI::App& command)>;

struct CommandEntry {
  std::string name;
  std::string description;
  CommandSetup setup;
};

std::vector<CommandEntry>& commandRegistry();

struct RegisterCommand {
  RegisterCommand(std::string name, std::string description, CommandSetup setup) {
    commandRegistry().push_back({std::move(name), std::move(description), std::move(setup)});
  }
};

}  // namespace qvt
