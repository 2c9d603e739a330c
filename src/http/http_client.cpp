// Get() hands every request to the transport library, opened once on the
// first request (see transport_library.h).
#include "http/http_client.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>

#include "http/transport_library.h"

namespace pc::http {
namespace {

// The /proc/self/exe link gives the real program file even when it was started through a symlink
// or a relative path; the path is empty when the link cannot be read.
std::filesystem::path ProgramFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

// For example, a program in /opt/pc/bin gives /opt/pc/lib/prijscorrectum/ followed by the library
// name.
std::vector<std::string> TransportLibraryCandidates() {
  std::vector<std::string> candidates;
  const auto folder = ProgramFolder();
  if (!folder.empty()) {
    candidates.push_back((folder.parent_path() / "lib" / "prijscorrectum" / kTransportLibraryName).string());
  }
#ifdef PC_HTTP_TRANSPORT_BUILD_PATH
  candidates.emplace_back(PC_HTTP_TRANSPORT_BUILD_PATH);
#endif
  return candidates;
}

TransportLibrary OpenTransportLibrary(const std::vector<std::string>& candidates) {
  TransportLibrary library;
  std::string why;
  for (const auto& path : candidates) {
    std::error_code ec;
    // Missing files are skipped silently, and only load or version failures fill `why`, so the
    // message can tell "not found" apart from "cannot be loaded"; the last failure wins.
    if (!std::filesystem::exists(path, ec)) continue;
    // RTLD_NOW resolves every symbol now, so a missing dependency fails here rather than
    // mid-request; RTLD_LOCAL keeps libcurl's symbols out of the global namespace.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* e = dlerror();
      why = e != nullptr ? e : path;
      continue;
    }
    using AbiFn = int (*)();
    const auto abi = reinterpret_cast<AbiFn>(dlsym(handle, "pc_http_transport_abi"));
    const auto get = reinterpret_cast<TransportGetFn>(dlsym(handle, "pc_http_transport_get"));
    if (abi == nullptr || get == nullptr || abi() != kTransportAbi) {
      why = path + " hoort niet bij deze versie van het programma";
      dlclose(handle);
      continue;
    }
    // The handle is never closed, which keeps the library loaded for the rest of the process.
    library.get = get;
    return library;
  }
  library.error = std::string("De netwerkfuncties zijn niet beschikbaar: de bibliotheek ") + kTransportLibraryName +
                  (why.empty() ? " is niet gevonden" : " kan niet worden geladen (" + why + ")") +
                  ". Installeer PrijsCorrectum opnieuw.";
  return library;
}

Response Get(const Request& request, const Sink& sink, Observer* observer) {
  static std::once_flag once;
  static TransportLibrary library;
  // The outcome, failure included, is decided once and kept, so later requests fail at once with
  // the same message instead of retrying.
  std::call_once(once, [] { library = OpenTransportLibrary(TransportLibraryCandidates()); });
  Response response;
  if (library.get == nullptr) {
    response.error = FetchError::Internal;
    response.message = library.error;
    if (observer != nullptr) observer->OnError(response.error, response.message);
    return response;
  }
  library.get(&request, &sink, observer, &response);
  return response;
}

}  // namespace pc::http
