// prijscorrectum-cli compare OLD.kvp NEW.kvp [--index FILE.kvi] [--format text|csv|json]
#include "cli/command_registry.h"
#include "cli/project_cli.h"

namespace {

// Registers "compare" at static initialization. Each run builds this machine's environment, takes
// its standard-stream context and passes the arguments to RunCompare.
const pc::cli::CommandRegistration kRegistration(
    "compare", "compare OLD.kvp NEW.kvp [--index FILE.kvi] [--format text|csv|json]",
    [](const std::vector<std::string>& args) {
      pc::cli::TSystemEnvironment environment;
      pc::cli::TCliContext context = environment.Context();
      return pc::cli::RunCompare(args, context);
    });

}  // namespace
