/*
 * Table tests for three URL helpers. UrlOrigin reduces a URL to lowercase scheme, host and port,
 * with the default port filled in, or gives "" when it cannot. ResolveNextLink accepts a paging
 * link only when it resolves to the same origin as the base. QueryEncode and ODataLiteral escape
 * filter text for a query string.
 */
#include "series/odata_url.h"

#include <gtest/gtest.h>

namespace pc::series {
namespace {

struct OriginCase {
  const char* url;
  const char* origin;
};

// The userinfo before @ is dropped and the host after it wins, and leading zeros in a port vanish.
// Other schemes, an empty host, a non-numeric or over-long port, blanks, a backslash or an
// unclosed IPv6 bracket all give "".
TEST(OdataUrl, OriginNamesSchemeHostAndPort) {
  const OriginCase cases[] = {
      {"https://datasets.cbs.nl/odata/v1/CBS/", "https://datasets.cbs.nl:443"},
      {"HTTPS://DataSets.CBS.nl:443/odata", "https://datasets.cbs.nl:443"},
      {"http://127.0.0.1:8080/odata/?x=1", "http://127.0.0.1:8080"},
      {"http://127.0.0.1:08080", "http://127.0.0.1:8080"},
      {"http://user:pw@host.example/", "http://host.example:80"},
      {"https://datasets.cbs.nl@evil.example/odata", "https://evil.example:443"},
      {"http://[::1]:81/x", "http://[::1]:81"},
      {"ftp://datasets.cbs.nl/", ""},
      {"https:///odata", ""},
      {"https://host:port/", ""},
      {"https://host:123456/", ""},
      {"https://ho st/", ""},
      {"https://host\\@other/", ""},
      {"https://[::1/", ""},
      {"datasets.cbs.nl/odata", ""},
  };
  for (const OriginCase& c : cases) EXPECT_EQ(UrlOrigin(c.url), c.origin) << c.url;
}

struct NextCase {
  const char* link;
  const char* resolved;  // "" when refused
};

TEST(OdataUrl, NextLinksStayOnTheServerOfTheBase) {
  // A link starting with / takes its scheme and host from current. Relative paths, scheme-relative
  // links, another scheme or port, and blanks all give "".
  const std::string base = "https://datasets.cbs.nl/odata/v1/CBS/";
  const std::string current = "https://datasets.cbs.nl/odata/v1/CBS/82838NED/Observations?$filter=x";
  const NextCase cases[] = {
      {"https://datasets.cbs.nl/odata/v1/CBS/82838NED/Observations?$skip=10",
       "https://datasets.cbs.nl/odata/v1/CBS/82838NED/Observations?$skip=10"},
      {"https://DATASETS.cbs.nl:443/odata/v1/CBS/82838NED/Observations?$skip=10",
       "https://DATASETS.cbs.nl:443/odata/v1/CBS/82838NED/Observations?$skip=10"},
      {"/odata/v1/CBS/82838NED/Observations?$skip=10",
       "https://datasets.cbs.nl/odata/v1/CBS/82838NED/Observations?$skip=10"},
      {"http://datasets.cbs.nl/odata/v1/CBS/82838NED/Observations", ""},
      {"https://datasets.cbs.nl:8443/odata/", ""},
      {"https://datasets.cbs.nl.example.org/odata/", ""},
      {"https://datasets.cbs.nl@example.org/odata/", ""},
      {"//example.org/odata/", ""},
      {"Observations?$skip=10", ""},
      {"file:///etc/passwd", ""},
      {"https://datasets.cbs.nl/odata/ x", ""},
      {"", ""},
  };
  for (const NextCase& c : cases) EXPECT_EQ(ResolveNextLink(c.link, current, base), c.resolved) << c.link;
}

TEST(OdataUrl, QueryValuesAndLiteralsAreEscaped) {
  // Letters, digits, underscore, hyphen, dot and tilde pass unchanged. The other bytes shown, 0xE9
  // included, become % and two uppercase hex digits.
  EXPECT_EQ(QueryEncode("Measure eq 'M1' and A_b-c.d~"), "Measure%20eq%20%27M1%27%20and%20A_b-c.d~");
  EXPECT_EQ(QueryEncode("a&b=c#d%\xE9"), "a%26b%3Dc%23d%25%E9");
  EXPECT_EQ(ODataLiteral("T001020"), "'T001020'");
  // A quote inside the value is doubled, and the whole value is wrapped in single quotes.
  EXPECT_EQ(ODataLiteral("O'Brien"), "'O''Brien'");
}

}  // namespace
}  // namespace pc::series
