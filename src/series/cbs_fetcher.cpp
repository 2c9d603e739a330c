/*
 * Fetches pages from the statistics service through the program's HTTP client, refusing any URL
 * whose origin differs from the configured base and never following redirects. Each request
 * carries the stored proxy, timeouts, CA file and size cap. It is aborted when the transfer pace
 * stays below the floor or the caller's stop callback fires. A failure returns a Dutch message,
 * with the partial body discarded.
 */
#include "series/cbs_fetcher.h"

#include "common/cp1252.h"
#include "series/odata_url.h"
#include "update/ics_transport.h"
#include "update/transfer_pace.h"

namespace pc::series {
namespace {

// TooLarge states the cap in whole megabytes when it is at least 1 MiB (e.g. 5,500,000 bytes gives
// 5 MB by integer division), otherwise in bytes. SinkFailed, Internal and None share the generic
// text.
std::string FailureText(const http::Response& response, std::int64_t maxBytes) {
  switch (response.error) {
    case http::FetchError::BadUrl: return "het adres is ongeldig";
    case http::FetchError::ResolveFailed: return "de naam van de server is onbekend";
    case http::FetchError::ConnectFailed: return "er is geen verbinding met de server te maken";
    case http::FetchError::ProxyFailed: return "de proxy weigerde het verzoek";
    case http::FetchError::TlsFailed: return "de beveiligde verbinding mislukte of het certificaat is niet te vertrouwen";
    case http::FetchError::TimedOut: return "de server antwoordde niet op tijd";
    case http::FetchError::Aborted: return "gestopt";
    case http::FetchError::TransferFailed: return "de verbinding werd verbroken";
    case http::FetchError::TooLarge:
      return maxBytes >= 1024 * 1024 ? "het antwoord is groter dan " + std::to_string(maxBytes / (1024 * 1024)) + " MB"
                                     : "het antwoord is groter dan " + std::to_string(maxBytes) + " bytes";
    case http::FetchError::SinkFailed:
    case http::FetchError::Internal:
    case http::FetchError::None: break;
  }
  return "interne fout";
}

}  // namespace

std::string CbsBaseUrl(const platform::Environment& env, std::string_view commandLine, std::string_view settingsValue) {
  std::string url(commandLine);
  if (url.empty()) url = env.Get(kCbsUrlVariable).value_or("");
  if (url.empty()) url = settingsValue;
  if (url.empty()) url = kDefaultCbsBase;
  // Appends '/' when it is missing, so relative paths can be appended directly to the base.
  if (url.back() != '/') url.push_back('/');
  return url;
}

// Converts the settings record into an HTTP proxy configuration and delegates to the other
// constructor.
TCbsFetcher::TCbsFetcher(std::string base, const settings::proxyInfoRec& proxy, update::TransportOptions options)
    : TCbsFetcher(std::move(base), update::ProxyFromSettings(proxy), std::move(options)) {}

TCbsFetcher::TCbsFetcher(std::string base, http::ProxyConfig proxy, update::TransportOptions options)
    : base_(std::move(base)), proxy_(std::move(proxy)), options_(std::move(options)) {}

TFetchAnswer TCbsFetcher::Get(const std::string& url) {
  TFetchAnswer answer;
  // Checked before any connection, so a next link or a mistyped URL cannot reach another server.
  if (!SameOrigin(url, base_)) {
    answer.Message = "het adres ligt niet op de server van de CBS-dienst (" + UrlOrigin(base_) + ")";
    return answer;
  }
  http::Request request;
  request.url = url;
  request.proxy = proxy_;
  request.timeouts = options_.timeouts;
  request.caFile = options_.caFile;
  request.maxBodyBytes = options_.maxBytes;
  request.extraHeaders = {"Accept: application/json"};
  // A redirect could lead to another server: it is an answer, not followed.
  request.maxRedirects = 0;
  update::TransferPace pace(options_.minBytesPerSecond, options_.slowWindowMs);
  bool tooSlow = false;
  // tooSlow latches once the pace check trips, so the message below can tell a slow transfer from
  // a stop requested by the caller; an empty stop_ is never called.
  request.shouldAbort = [this, &pace, &tooSlow] {
    tooSlow = tooSlow || pace.TooSlow();
    return tooSlow || (stop_ && stop_());
  };
  const http::Response response = http::Get(request, [&answer, &pace](std::string_view piece) {
    answer.Body.append(piece);
    // The pace tracker receives the cumulative body size, not the size of each piece.
    pace.Received(static_cast<std::int64_t>(answer.Body.size()));
    return true;
  });
  answer.Status = response.status;
  if (!response.Ok()) {
    answer.Body.clear();
    // Shrinking releases the memory of a partial body, which may be close to the size cap.
    answer.Body.shrink_to_fit();
    answer.Message = tooSlow ? "het antwoord komt te traag binnen (" + pace.Explanation() + ")"
                             : FailureText(response, options_.maxBytes);
    // The client's own detail is appended in cp1252, except for TooLarge, whose text already
    // states the cap.
    if (!tooSlow && !response.message.empty() && response.error != http::FetchError::TooLarge)
      answer.Message += " (" + Utf8ToCp1252(response.message) + ")";
    return answer;
  }
  answer.Ok = true;
  return answer;
}

}  // namespace pc::series
