#include <gtest/gtest.h>

#include "platform/system_proxy.h"

namespace pc::platform {
namespace {

TEST(ProxyEntryFromUrl, KeepsHostAndPortOnly) {
  struct Case {
    const char* url;
    const char* entry;
  } cases[] = {
      {"http://proxy:3128", "proxy:3128"},
      {"http://proxy:3128/", "proxy:3128"},
      {"http://user:s3cr%40t@proxy.example:8080/path?q", "proxy.example:8080"},
      {"proxy:3128", "proxy:3128"},
      {"  http://proxy:3128\n", "proxy:3128"},
      {"http://proxy", "proxy:1080"},
      {"http://proxy:", "proxy:1080"},
      {"socks5://10.0.0.1:1081", "10.0.0.1:1081"},
      {"http://[::1]:3128", "[::1]:3128"},
      {"http://[::1]", "[::1]:1080"},
      {"http://[::1", ""},
      {"http://:8080", ""},
      {"http://", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ProxyEntryFromUrl(c.url), c.entry) << c.url;
}

TEST(EnvironmentProxy, TurnsTheVariablesIntoAProxyList) {
  struct Case {
    MemoryEnvironment env;
    ProxyAccessType access;
    const char* list;
    const char* bypass;
  } cases[] = {
      {{}, ProxyAccessType::Direct, "", ""},
      {{{"http_proxy", ""}}, ProxyAccessType::Direct, "", ""},
      {{{"http_proxy", "http://p:1"}}, ProxyAccessType::Proxy, "p:1", ""},
      {{{"HTTP_PROXY", "http://p:1"}}, ProxyAccessType::Proxy, "p:1", ""},
      {{{"http_proxy", "http://low:1"}, {"HTTP_PROXY", "http://up:2"}}, ProxyAccessType::Proxy, "low:1", ""},
      {{{"https_proxy", "http://s:2"}}, ProxyAccessType::Proxy, "s:2", ""},
      {{{"http_proxy", "http://p:1"}, {"https_proxy", "http://p:1"}}, ProxyAccessType::Proxy, "p:1", ""},
      {{{"http_proxy", "http://p:1"}, {"HTTPS_PROXY", "http://s:2"}}, ProxyAccessType::Proxy, "http=p:1;https=s:2", ""},
      {{{"http_proxy", "http://"}}, ProxyAccessType::Direct, "", ""},
      {{{"http_proxy", "p:1"}, {"no_proxy", "localhost, .example.nl;10.0.0.1"}},
       ProxyAccessType::Proxy, "p:1", "localhost;.example.nl;10.0.0.1"},
      {{{"NO_PROXY", ",,a,"}}, ProxyAccessType::Direct, "", "a"},
  };
  for (const auto& c : cases) {
    SystemProxyInfo info;
    info.proxyList = "stale";
    EXPECT_TRUE(EnvironmentProxy(c.env).Query(info));
    EXPECT_EQ(info.accessType, c.access) << c.list;
    EXPECT_EQ(info.proxyList, c.list);
    EXPECT_EQ(info.bypassList, c.bypass);
  }
}

}  // namespace
}  // namespace pc::platform
