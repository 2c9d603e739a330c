// The HTTP transport on libcurl, built as the shared library
// libprijscorrectum-http.so that http_client.cpp opens on the first request,
// so the programs start without loading libcurl and its TLS, LDAP and SSH
// libraries.
#include "http/http_client.h"
#include "http/transport_library.h"

#include <algorithm>
#include <curl/curl.h>

#include <sys/socket.h>

#include <mutex>

namespace pc::http {
namespace {

// libcurl's global set-up must run before the first easy handle exists; call_once makes it run
// exactly once per process even when several threads make their first request at the same time.
void GlobalInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Everything the libcurl callbacks need, for one request.
struct Transfer {
  // These pointers refer to CurlGet's arguments and are valid only while that call runs.
  const Request* request = nullptr;
  const Sink* sink = nullptr;
  Observer* observer = nullptr;
  CURL* curl = nullptr;
  // Set once OnDocumentBegin has gone out, so it is sent at most once and CurlGet knows whether
  // OnDocumentEnd is owed.
  bool begun = false;
  // Set by a header line or the pre-request callback, meaning a connection was made; it feeds
  // Response::reachedServer.
  bool reached = false;
  // These three flags record why a callback ended the transfer. libcurl itself only reports a
  // write error or an abort by callback, so Classify checks the flags before the CURLcode.
  bool aborted = false;
  bool tooLarge = false;
  bool sinkFailed = false;
  std::int64_t received = 0;

  void State(ClientState s) const {
    if (observer != nullptr) observer->OnStateChange(s);
  }
  // Latches: once shouldAbort has returned true, shouldAbort is never called again and Aborting is
  // reported only once.
  bool AbortRequested() {
    if (!aborted && request->shouldAbort && request->shouldAbort()) {
      aborted = true;
      State(ClientState::Aborting);
    }
    return aborted;
  }
};

// Returning anything other than n makes libcurl stop with CURLE_WRITE_ERROR, so each refusal first
// sets the flag that names its real cause.
std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (t->AbortRequested()) return 0;
  // By the first body block the headers are in, so the declared length can be passed on; it is -1
  // when the server sent none or getinfo fails.
  if (!t->begun) {
    t->begun = true;
    curl_off_t length = -1;
    if (curl_easy_getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) length = -1;
    if (t->observer != nullptr) t->observer->OnDocumentBegin(length < 0 ? -1 : static_cast<std::int64_t>(length));
  }
  // This is checked before the sink sees the block, so the sink never gets more than maxBodyBytes
  // in total. For example, with a limit of 100, 90 received and a block of 20, 110 > 100 ends the
  // transfer and none of those 20 bytes is passed on.
  if (t->received + static_cast<std::int64_t>(n) > t->request->maxBodyBytes) {
    t->tooLarge = true;
    return 0;
  }
  if (!(*t->sink)(std::string_view(data, n))) {
    t->sinkFailed = true;
    return 0;
  }
  // Only bytes the sink accepted are counted, which is what Response::received reports.
  t->received += static_cast<std::int64_t>(n);
  if (t->observer != nullptr) t->observer->OnDocumentData(t->received);
  // Polling again here lets an abort requested while the sink ran end the transfer now, not at the
  // next block.
  if (t->AbortRequested()) return 0;
  return n;
}

// Called for every header line, including those of interim answers. The blank line closes a header
// block, and a 1xx block such as 100 Continue does not move the state to WaitingBody.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  t->reached = true;
  std::string_view line(data, n);
  if (line == "\r\n" || line == "\n") {
    long code = 0;
    curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &code);
    if (code >= 200) t->State(ClientState::WaitingBody);
  }
  return n;
}

// libcurl also calls this while no data flows, which lets shouldAbort stop a hanging connect;
// returning 1 ends the transfer with CURLE_ABORTED_BY_CALLBACK.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->AbortRequested() ? 1 : 0;
}

// Takes over socket creation only to report states: an address exists, so the name lookup is done,
// and with a proxy this socket leads to the proxy. The socket is made with the family, type and
// protocol libcurl asked for.
curl_socket_t OnOpenSocket(void* user, curlsocktype, curl_sockaddr* address) {
  auto* t = static_cast<Transfer*>(user);
  t->State(ClientState::DnsLookupDone);
  if (t->request->proxy.type != ProxyType::None) t->State(ClientState::WaitingProxyConnect);
  return ::socket(address->family, address->socktype, address->protocol);
}

// Runs once the connection is set up, just before the request is sent, so Connected and
// WaitingHeader are reported back to back.
int OnPrereq(void* user, char*, char*, int, int) {
  auto* t = static_cast<Transfer*>(user);
  t->reached = true;
  t->State(ClientState::Connected);
  t->State(ClientState::WaitingHeader);
  return CURL_PREREQFUNC_OK;
}

// The flags take precedence over the CURLcode. For example, a block refused as too large arrives
// as CURLE_WRITE_ERROR and would otherwise be reported as SinkFailed.
FetchError Classify(CURLcode code, const Transfer& t) {
  if (t.aborted) return FetchError::Aborted;
  if (t.tooLarge) return FetchError::TooLarge;
  if (t.sinkFailed) return FetchError::SinkFailed;
  switch (code) {
    case CURLE_OK: return FetchError::None;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return FetchError::BadUrl;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return FetchError::ResolveFailed;
    case CURLE_COULDNT_CONNECT: return FetchError::ConnectFailed;
    case CURLE_PROXY: return FetchError::ProxyFailed;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM: return FetchError::TlsFailed;
    case CURLE_OPERATION_TIMEDOUT: return FetchError::TimedOut;
    case CURLE_ABORTED_BY_CALLBACK: return FetchError::Aborted;
    case CURLE_FILESIZE_EXCEEDED: return FetchError::TooLarge;
    case CURLE_WRITE_ERROR: return FetchError::SinkFailed;
    case CURLE_OUT_OF_MEMORY:
    case CURLE_FAILED_INIT: return FetchError::Internal;
    default: return FetchError::TransferFailed;
  }
}

// SOCKS5_HOSTNAME, like SOCKS4A, has the proxy resolve the target name; plain SOCKS4 resolves it
// locally. Http, and anything else, maps to an HTTP proxy.
long CurlProxyType(ProxyType type) {
  switch (type) {
    case ProxyType::Socks4: return CURLPROXY_SOCKS4;
    case ProxyType::Socks4a: return CURLPROXY_SOCKS4A;
    case ProxyType::Socks5: return CURLPROXY_SOCKS5_HOSTNAME;
    default: return CURLPROXY_HTTP;
  }
}

// Host text for a proxy URL: IPv6 literals need their brackets.
std::string ProxyHost(const std::string& host) {
  // "::1" becomes "[::1]", while "[::1]" and "proxy.lan" stay as they are. The only caller has
  // already checked that the host is not empty, so front() has a character to read.
  if (host.find(':') != std::string::npos && host.front() != '[') return "[" + host + "]";
  return host;
}

// Rejects spaces, control and non-ASCII bytes, and / @ ? #, which would change the meaning of the
// proxy URL once it is joined with the port. The port must be 1 to 65535; a None proxy needs
// neither.
bool ValidProxy(const ProxyConfig& p) {
  if (p.type == ProxyType::None) return true;
  if (p.host.empty() || p.port <= 0 || p.port > 65535) return false;
  for (char c : p.host) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= ' ' || u >= 0x7F || c == '/' || c == '@' || c == '?' || c == '#') return false;
  }
  return true;
}

Response CurlGet(const Request& request, const Sink& sink, Observer* observer) {
  Response response;
  // Records the error, sends OnError, and returns the response so far. It is used both before and
  // after the transfer.
  auto fail = [&](FetchError e, std::string message) {
    response.error = e;
    response.message = std::move(message);
    if (observer != nullptr) observer->OnError(e, response.message);
    return response;
  };
  // A NUL would cut the text at c_str(), and CR or LF would split the request line, so these are
  // refused before libcurl sees the URL.
  if (request.url.empty() || request.url.find_first_of(std::string_view("\0\r\n", 3)) != std::string::npos) {
    return fail(FetchError::BadUrl, "invalid URL");
  }
  if (!ValidProxy(request.proxy)) return fail(FetchError::BadUrl, "invalid proxy host or port");

  GlobalInitOnce();
  CURL* curl = curl_easy_init();
  if (curl == nullptr) return fail(FetchError::Internal, "could not create HTTP handle");

  Transfer t;
  t.request = &request;
  t.sink = &sink;
  t.observer = observer;
  t.curl = curl;

  // libcurl writes its detailed message here; the buffer must outlive curl_easy_perform because
  // only its address is handed over.
  char errorBuffer[CURL_ERROR_SIZE] = {};
  curl_slist* headers = nullptr;
  if (request.noCache) {
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");
  }
  for (const auto& h : request.extraHeaders) headers = curl_slist_append(headers, h.c_str());

  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  // Stops libcurl from using signals for its time-outs, which is needed when requests run on
  // several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // With maxRedirects 0 or less, following is off and the 3xx answer itself is returned; a
  // negative count is treated as 0.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(std::max(request.maxRedirects, 0)));
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "PrijsCorrectum");
  if (headers != nullptr) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

  // Bounded waits: connect, no progress, and the request as a whole.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.timeouts.connectTimeoutMs);
  if (request.timeouts.totalTimeoutMs > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeouts.totalTimeoutMs);
  // The stall limit is rounded up to whole seconds at a minimum speed of 1 byte per second: 30000
  // ms gives 30 s, 1500 ms gives 2 s, and 0 or less gives 1 s.
  const long stallSeconds = request.timeouts.stallTimeoutMs <= 0 ? 1 : (request.timeouts.stallTimeoutMs + 999) / 1000;
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stallSeconds);
  // Also handing the limit to libcurl lets an answer whose declared length is too large fail with
  // CURLE_FILESIZE_EXCEEDED before any body arrives.
  if (request.maxBodyBytes > 0) curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));

  // The proxy is always set explicitly, so the environment's proxy
  // variables never redirect a request behind the caller's back.
  std::string proxyUrl;
  if (request.proxy.type == ProxyType::None) {
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
  } else {
    proxyUrl = ProxyHost(request.proxy.host) + ":" + std::to_string(request.proxy.port);
    curl_easy_setopt(curl, CURLOPT_PROXY, proxyUrl.c_str());
    curl_easy_setopt(curl, CURLOPT_PROXYTYPE, CurlProxyType(request.proxy.type));
    // An empty no-proxy list stops the environment's exemptions from sending some hosts around the
    // configured proxy.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "");
    if (!request.proxy.user.empty()) {
      curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, request.proxy.user.c_str());
      curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, request.proxy.password.c_str());
      // Lets libcurl choose whichever scheme the HTTP proxy offers; for SOCKS the same fields are
      // sent as SOCKS credentials.
      if (request.proxy.type == ProxyType::Http) curl_easy_setopt(curl, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_ANY));
    }
  }

  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnWrite);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  // Progress reporting must be switched on for OnProgress, and with it the abort poll, to run at
  // all.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, OnOpenSocket);
  curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, &t);
  curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, OnPrereq);
  curl_easy_setopt(curl, CURLOPT_PREREQDATA, &t);

  // curl_easy_perform gives no callback before the name lookup, so these first states are reported
  // here.
  t.State(ClientState::NotConnected);
  t.State(ClientState::DnsLookup);
  // When an abort was requested before the start, the transfer is skipped entirely and Classify
  // reports Aborted.
  const CURLcode code = t.AbortRequested() ? CURLE_ABORTED_BY_CALLBACK : curl_easy_perform(curl);

  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  response.received = t.received;
  // A status code also shows that an answer came, even if the callbacks did not fire.
  response.reachedServer = t.reached || status > 0;
  response.error = Classify(code, t);

  if (response.error == FetchError::None) {
    // A successful answer without a body still gets OnDocumentBegin(0), so every success ends with
    // a Begin and End pair.
    if (!t.begun && observer != nullptr) observer->OnDocumentBegin(0);
    t.begun = true;
    t.State(ClientState::BodyReceived);
  }
  // OnDocumentEnd follows only a Begin that was sent; that includes failures after the body had
  // started.
  if (t.begun && observer != nullptr) observer->OnDocumentEnd();
  t.State(ClientState::Closing);
  t.State(ClientState::Ready);

  if (response.error != FetchError::None) {
    // libcurl's detailed buffer is preferred. The three causes set by callbacks get fixed texts,
    // because libcurl's text for them would speak of a write error or a callback.
    std::string message = errorBuffer[0] != '\0' ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
    if (response.error == FetchError::Aborted) message = "aborted";
    if (response.error == FetchError::TooLarge) message = "answer too large";
    if (response.error == FetchError::SinkFailed) message = "could not store the answer";
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return fail(response.error, std::move(message));
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return response;
}

}  // namespace
}  // namespace pc::http

extern "C" {

// Both entry points are exported with unmangled names so dlsym can find them; the loader compares
// this number with its own kTransportAbi.
__attribute__((visibility("default"))) int pc_http_transport_abi() { return pc::http::kTransportAbi; }

// Writes into the caller's Response, so the program and the library exchange only pointers across
// the library boundary.
__attribute__((visibility("default"))) void pc_http_transport_get(const pc::http::Request* request,
                                                                  const pc::http::Sink* sink,
                                                                  pc::http::Observer* observer,
                                                                  pc::http::Response* response) {
  *response = pc::http::CurlGet(*request, *sink, observer);
}

}  // extern "C"
