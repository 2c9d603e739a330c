// prijscorrectum-cli import-series SOURCE FILE.kvp|FILE.kvi --component NAME [--create PERCENTAGE] [--select CODE,...] [--measure CODE] [--column N] [--from YYYY-MM] [--to YYYY-MM] [--link [YYYY-MM]] [--cbs-url URL] [--force]
#include "cli/command_registry.h"
#include "cli/series_cli.h"

namespace {

const pc::cli::CommandRegistration kRegistration(
    "import-series", "import-series SOURCE FILE.kvp|FILE.kvi --component NAME [--create PERCENTAGE] [--select CODE,...] [--measure CODE] [--column N] [--from YYYY-MM] [--to YYYY-MM] [--link [YYYY-MM]] [--cbs-url URL] [--force]", [](const std::vector<std::string>& args) {
      pc::cli::TSystemEnvironment environment;
      pc::cli::TCliContext context = environment.Context();
      return pc::cli::RunImportSeries(args, context, pc::cli::SystemFetchers(context));
    });

}  // namespace
