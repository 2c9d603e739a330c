/*
 * Reads every .json file of a folder into a map keyed by file name without extension, and answers
 * each URL from that map. Get records the URL and takes the collection name between the table
 * prefix and any query. It returns a replaced answer whole if one was set. Otherwise it cuts the
 * value list into pages, reading only $skip from the query.
 */
#include "support/memory_service.h"

#include <fstream>
#include <sstream>

namespace pc::testing {

std::filesystem::path FixtureTable() { return std::filesystem::path(PC_TEST_DATA_DIR) / "series/odata/82838NED"; }

TMemoryService::TMemoryService(const std::filesystem::path& dir, std::string base, std::string table, int pageSize)
    : base_(std::move(base)), table_(std::move(table)), page_size_(pageSize) {
  // Other files are skipped. A file that is not valid JSON makes parse throw.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    collections_[entry.path().stem().string()] = nlohmann::json::parse(in);
  }
}

series::TFetchAnswer TMemoryService::Get(const std::string& url) {
  requests_.push_back(url);
  const std::string prefix = base_ + table_ + "/";
  // Requests outside this table are still recorded before the 404 answer.
  if (url.rfind(prefix, 0) != 0) return {true, 404, "Not found", {}};
  const std::string rest = url.substr(prefix.size());
  const std::string name = rest.substr(0, rest.find('?'));
  // A replaced answer is returned as it is, without paging, whatever the query.
  if (const auto it = replaced_.find(name); it != replaced_.end()) return it->second;
  const auto found = collections_.find(name);
  if (found == collections_.end()) return {true, 404, "Not found", {}};
  const nlohmann::json& doc = found->second;
  if (page_size_ <= 0 || !doc.contains("value")) return {true, 200, doc.dump(), {}};

  std::size_t skip = 0;
  // Six is the length of "$skip=". With page size 5 and 13 rows, skip 5 gives rows 5 to 9 plus a
  // link to skip 10. Skip 10 gives end 13 and no link.
  if (const std::size_t at = rest.find("$skip="); at != std::string::npos) skip = std::stoul(rest.substr(at + 6));
  // Copying the document keeps its other fields, so a next link a test set on the collection
  // survives on the last page.
  nlohmann::json page = doc;
  page["value"] = nlohmann::json::array();
  const nlohmann::json& all = doc["value"];
  const std::size_t end = std::min(all.size(), skip + static_cast<std::size_t>(page_size_));
  for (std::size_t i = skip; i < end; ++i) page["value"].push_back(all[i]);
  if (end < all.size()) page["@odata.nextLink"] = prefix + name + "?$skip=" + std::to_string(end);
  return {true, 200, page.dump(), {}};
}

}  // namespace pc::testing
