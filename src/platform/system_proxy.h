// The system's proxy setting, in the form the Internet settings of the
// desktop give it: an access type and a proxy list such as
// "http=proxy1:8080;https=proxy2:443" or "proxy1:3128", plus a bypass list.
#pragma once

#include <cstdint>
#include <string>

#include "platform/environment.h"

namespace pc::platform {

enum class ProxyAccessType : std::uint32_t {
  Direct = 1,  // no proxy
  Proxy = 3,   // a named proxy; proxyList says which
};

struct SystemProxyInfo {
  ProxyAccessType accessType = ProxyAccessType::Direct;
  std::string proxyList;   // entries separated by ";"
  std::string bypassList;  // host names that go direct, separated by ";"
};

class SystemProxy {
 public:
  virtual ~SystemProxy() = default;
  // Fills `info`; false when the setting cannot be read (info is then reset).
  virtual bool Query(SystemProxyInfo& info) const = 0;
};

// The proxy setting of the environment: http_proxy, https_proxy and
// no_proxy, the lower-case spelling before the upper-case one. A URL such as
// "http://user:secret@proxy:3128/" gives the entry "proxy:3128": the scheme,
// the credentials and the path are dropped, and a missing port becomes 1080.
//  - neither http_proxy nor https_proxy set: Direct, empty lists;
//  - only one of them, or both the same: that one entry alone ("proxy:3128");
//  - both, different: "http=a:1;https=b:2".
// Reading the environment cannot fail: Query always returns true.
class EnvironmentProxy final : public SystemProxy {
 public:
  explicit EnvironmentProxy(const Environment& env) : env_(env) {}
  bool Query(SystemProxyInfo& info) const override;

 private:
  const Environment& env_;
};

// The "host:port" part of a proxy URL as described above; empty when the URL
// names no host.
std::string ProxyEntryFromUrl(std::string_view url);

// A fixed answer, for tests.
class MemorySystemProxy final : public SystemProxy {
 public:
  bool Query(SystemProxyInfo& info) const override {
    info = succeeds ? answer : SystemProxyInfo{};
    return succeeds;
  }
  bool succeeds = true;
  SystemProxyInfo answer;
};

}  // namespace pc::platform
