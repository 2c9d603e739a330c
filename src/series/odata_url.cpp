/*
 * Small URL helpers for the OData client: origin normalisation and comparison, resolution of
 * next-page links restricted to the base origin, percent-encoding of query values and quoting of
 * OData string literals. Origins are compared as lowercase scheme, lowercase host and explicit
 * port, so different spellings of the same server match.
 */
#include "series/odata_url.h"

namespace pc::series {
namespace {

// Lowercases ASCII letters only, independent of the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

// The prefix must already be lowercase; only `text` is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (Lower(text[i]) != prefix[i]) return false;
  return true;
}

}  // namespace

std::string UrlOrigin(std::string_view url) {
  const bool secure = StartsWithNoCase(url, "https://");
  if (!secure && !StartsWithNoCase(url, "http://")) return {};
  const std::string scheme = secure ? "https" : "http";
  std::string port = secure ? "443" : "80";
  std::string_view authority = url.substr(scheme.size() + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // Control characters, space, backslash and non-ASCII bytes in the authority reject the URL.
  for (const char c : authority)
    if (static_cast<unsigned char>(c) <= ' ' || c == '\\' || static_cast<unsigned char>(c) >= 0x7F) return {};
  // Userinfo is dropped up to the last '@', so only the host after it counts.
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  std::string_view host = authority;
  std::string_view portText;
  // A bracketed IPv6 host keeps its brackets; after ']' only ":port" is allowed.
  if (authority.starts_with('[')) {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return {};
    host = authority.substr(0, close + 1);
    const std::string_view rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return {};
      portText = rest.substr(1);
    }
  } else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    portText = authority.substr(colon + 1);
  }
  if (host.empty()) return {};
  if (!portText.empty()) {
    if (portText.size() > 5) return {};
    for (const char c : portText)
      if (c < '0' || c > '9') return {};
    const std::size_t first = portText.find_first_not_of('0');
    // Leading zeros are dropped, and an all-zero port becomes "0".
    port = first == std::string_view::npos ? "0" : std::string(portText.substr(first));
  }
  return scheme + "://" + LowerText(host) + ":" + port;
}

bool SameOrigin(std::string_view a, std::string_view b) {
  const std::string origin = UrlOrigin(a);
  // An empty origin never matches, so two unparseable URLs are not the same origin.
  return !origin.empty() && origin == UrlOrigin(b);
}

// Accepts absolute http(s) links and root-relative paths; protocol-relative "//host" links and
// plain relative paths give an empty string.
std::string ResolveNextLink(std::string_view link, std::string_view current, std::string_view base) {
  std::string absolute;
  if (StartsWithNoCase(link, "http://") || StartsWithNoCase(link, "https://")) {
    absolute = link;
  } else if (link.starts_with('/') && !link.starts_with("//")) {
    // The origin of the current page, with the case and port it was written with.
    const std::size_t schemeEnd = current.find("//");
    if (schemeEnd == std::string_view::npos) return {};
    // With no path in `current`, npos makes substr keep the whole URL as the prefix.
    const std::size_t pathStart = current.find_first_of("/?#", schemeEnd + 2);
    absolute = std::string(current.substr(0, pathStart)) + std::string(link);
  } else {
    return {};
  }
  for (const char c : absolute)
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) == 0x7F) return {};
  // The resolved link must still share the base's origin, otherwise it is empty.
  return SameOrigin(absolute, base) ? absolute : std::string();
}

// RFC 3986 unreserved characters pass unchanged; every other byte becomes %XX in uppercase hex,
// e.g. a space gives %20 and a two-byte UTF-8 character gives two escapes.
std::string QueryEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

// Wraps in single quotes and doubles embedded ones, e.g. it's gives 'it''s'.
std::string ODataLiteral(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    out.push_back(c);
    if (c == '\'') out.push_back('\'');
  }
  out.push_back('\'');
  return out;
}

}  // namespace pc::series
