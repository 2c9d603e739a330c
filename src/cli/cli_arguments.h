// The arguments of a companion command: positionals and "--name value"
// options, read the same way by every command.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pc::cli {

struct Arguments {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::string problem;  // empty when the arguments are well-formed
};

// Sees each argument before it is read as an option or a positional; true
// when it took the argument (moving `i` on past any value it took too).
using TSpecialArgument = std::function<bool(const std::vector<std::string>& args, std::size_t& i)>;

// Reads `args`: options must be among `knownOptions`, each with a value and
// given once; everything else is positional.
Arguments ParseArguments(const std::vector<std::string>& args, std::initializer_list<std::string_view> knownOptions,
                         const TSpecialArgument& special = {});

// The value of option `name`; empty when it was not given.
std::string Option(const Arguments& a, const std::string& name);

}  // namespace pc::cli
