// The HTTP transport lives in a shared library of its own,
// libprijscorrectum-http.so (curl_transport.cpp), so that libcurl and its
// TLS, LDAP and SSH libraries are loaded only when the first request is made
// (an update pass, an index import, a connection test), not when a program
// starts. Get() in http_client.cpp opens it on first use.
#pragma once

#include <string>
#include <vector>

#include "http/http_client.h"

namespace pc::http {

// Raised whenever Request, Response, Observer or Sink change shape, so a
// program never calls a library built against other declarations.
inline constexpr int kTransportAbi = 1;

inline constexpr const char* kTransportLibraryName = "libprijscorrectum-http.so";

using TransportGetFn = void (*)(const Request*, const Sink*, Observer*, Response*);

struct TransportLibrary {
  TransportGetFn get = nullptr;  // null when no library could be opened
  std::string error;             // why not, in Dutch, for the user
};

// The places the library is looked for, in order: beside the program in
// ../lib/prijscorrectum/ (the installed layout), then where the build put it.
std::vector<std::string> TransportLibraryCandidates();

// Opens the first of `candidates` that loads and has the expected entry
// points. The library stays loaded for the life of the process.
TransportLibrary OpenTransportLibrary(const std::vector<std::string>& candidates);

}  // namespace pc::http
