// The open-data service script (servers/cbs_service.py) on a free
// 127.0.0.1 port, serving the fixture tables, stopped when the object goes.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "fixture/test_servers.h"

namespace pc::testing {

class TCbsTestServer {
 public:
  // False with a reason when the script did not start.
  bool Start(int pageSize, std::string* why);
  // "http://127.0.0.1:port/odata/v1/CBS/"
  std::string BaseUrl() const;
  int port() const { return port_; }

  // See cbs_service.py: a behaviour for the collection `name`.
  void SetBehaviour(const std::string& name, const nlohmann::json& behaviour);
  std::vector<std::string> Requests() const;  // request targets, in order

 private:
  TempDir dir_;
  ChildProcess process_;
  nlohmann::json behaviours_ = nlohmann::json::object();
  int port_ = 0;
};

}  // namespace pc::testing
