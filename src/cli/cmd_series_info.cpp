// prijscorrectum-cli series-info SOURCE [--select CODE,...] [--measure CODE] [--column N] [--cbs-url URL]
#include "cli/command_registry.h"
#include "cli/series_cli.h"

namespace {

const pc::cli::CommandRegistration kRegistration(
    "series-info", "series-info SOURCE [--select CODE,...] [--measure CODE] [--column N] [--cbs-url URL]", [](const std::vector<std::string>& args) {
      pc::cli::TSystemEnvironment environment;
      pc::cli::TCliContext context = environment.Context();
      return pc::cli::RunSeriesInfo(args, context, pc::cli::SystemFetchers(context));
    });

}  // namespace
