/*
 * Runs the Python service script as a child process that serves the fixture tables with a given
 * page size. One temporary folder links the two sides: the test writes behaviours.json there and
 * reads requests.log back. BaseUrl needs the port that a successful Start set.
 */
#include "support/cbs_test_server.h"

#include <sstream>

namespace pc::testing {

namespace fs = std::filesystem;

// why must point to a string, because it is written on each failure.
bool TCbsTestServer::Start(int pageSize, std::string* why) {
  if (dir_.path().empty()) {
    *why = "no temporary folder";
    return false;
  }
  const fs::path script = fs::path(PC_SERIES_SERVERS_DIR) / "cbs_service.py";
  const fs::path fixtures = fs::path(PC_TEST_DATA_DIR) / "series/odata";
  port_ = process_.Start({"python3", script.string(), fixtures.string(), dir_.path().string(), std::to_string(pageSize)},
                         true, dir_.path() / "server.log");
  if (port_ <= 0) {
    *why = "the service script did not start (python3 missing?)";
    return false;
  }
  return true;
}

std::string TCbsTestServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/odata/v1/CBS/"; }

void TCbsTestServer::SetBehaviour(const std::string& name, const nlohmann::json& behaviour) {
  behaviours_[name] = behaviour;
  // Written aside and renamed, so the server never reads half a file.
  WriteFileBytes(dir_.path() / "behaviours.tmp", behaviours_.dump());
  // The whole behaviour set is rewritten on each call, so names set earlier remain in the file.
  fs::rename(dir_.path() / "behaviours.tmp", dir_.path() / "behaviours.json");
}

// One entry per line of requests.log, in file order.
std::vector<std::string> TCbsTestServer::Requests() const {
  std::vector<std::string> lines;
  std::istringstream in(ReadFileBytes(dir_.path() / "requests.log"));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace pc::testing
