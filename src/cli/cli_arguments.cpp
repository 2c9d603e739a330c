/*
 * Splits a command's arguments into positionals and known "--name value" options. It stops at the
 * first malformed option and leaves a Dutch problem text for the caller to print.
 */
#include "cli/cli_arguments.h"

#include <algorithm>

namespace pc::cli {

Arguments ParseArguments(const std::vector<std::string>& args, std::initializer_list<std::string_view> knownOptions,
                         const TSpecialArgument& special) {
  Arguments parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // The hook sees each argument first, so it can claim an argument, such as a flag without a
    // value, before it would be refused as an unknown option.
    if (special && special(args, i)) continue;
    const std::string& a = args[i];
    // A bare "--" has only two characters, so it is kept as a positional.
    if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      const std::string name = a.substr(2);
      if (std::find(knownOptions.begin(), knownOptions.end(), name) == knownOptions.end()) {
        parsed.problem = "onbekende optie " + a;
        return parsed;
      }
      if (i + 1 >= args.size()) {
        parsed.problem = "optie " + a + " heeft een waarde nodig";
        return parsed;
      }
      // The value is taken by moving i on. A repeated name makes emplace fail, and that is
      // reported as given twice.
      if (!parsed.options.emplace(name, args[++i]).second) {
        parsed.problem = "optie " + a + " staat er twee keer";
        return parsed;
      }
    } else {
      parsed.positional.push_back(a);
    }
  }
  return parsed;
}

std::string Option(const Arguments& a, const std::string& name) {
  const auto it = a.options.find(name);
  return it == a.options.end() ? std::string() : it->second;
}

}  // namespace pc::cli
