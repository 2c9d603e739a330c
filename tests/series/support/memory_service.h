// The open-data service in memory: a fixture folder of collections served
// as the service would, with answers replaced per collection.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "series/series_odata.h"

namespace pc::testing {

// "<base><table>/<Name>" answers the file <dir>/<Name>.json, its "value"
// list cut into pages of `pageSize` items (0: one page) that name the next
// one as "<base><table>/<Name>?$skip=n". $filter is ignored, as some
// servers do. Unknown names answer HTTP 404.
class TMemoryService final : public series::TSeriesFetcher {
 public:
  TMemoryService(const std::filesystem::path& dir, std::string base, std::string table, int pageSize = 0);

  // The collection as served; changes show in the next answers.
  nlohmann::json& Collection(const std::string& name) { return collections_[name]; }
  // Every request for `name` gets this answer instead.
  void Replace(const std::string& name, series::TFetchAnswer answer) { replaced_[name] = std::move(answer); }
  void ReplaceBody(const std::string& name, std::string body) { Replace(name, {true, 200, std::move(body), {}}); }

  series::TFetchAnswer Get(const std::string& url) override;
  const std::vector<std::string>& Requests() const { return requests_; }

 private:
  std::string base_;
  std::string table_;
  int page_size_;
  std::map<std::string, nlohmann::json> collections_;
  std::map<std::string, series::TFetchAnswer> replaced_;
  std::vector<std::string> requests_;
};

// The folder of the fixture table.
std::filesystem::path FixtureTable();

}  // namespace pc::testing
