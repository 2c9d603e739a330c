// The URLs of the statistics office's open-data service: where an answer
// may send the reader next, and how a query is written.
#pragma once

#include <string>
#include <string_view>

namespace pc::series {

// "scheme://host:port" of an http or https URL, scheme and host in lower
// case and the port always written (80 or 443 when the URL gives none), so
// that two URLs of the same server compare equal. Empty for anything else:
// another scheme, no host, a port that is not a number, blanks or control
// characters in the part before the path.
std::string UrlOrigin(std::string_view url);

// Both URLs are http(s) and name the same scheme, host and port.
bool SameOrigin(std::string_view a, std::string_view b);

// The next page an answer names, made absolute: an absolute URL as it is,
// a path ("/odata/...") on the origin of `current`. Empty when it cannot
// be used: another form, or another server than `base`.
std::string ResolveNextLink(std::string_view link, std::string_view current, std::string_view base);

// A query value with every byte outside the unreserved characters
// (letters, digits, "-", ".", "_", "~") written as %XX.
std::string QueryEncode(std::string_view text);

// An OData string literal: in single quotes, quotes inside doubled.
std::string ODataLiteral(std::string_view text);

}  // namespace pc::series
