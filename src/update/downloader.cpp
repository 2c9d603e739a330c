/*
 * Downloads a URL's bytes through one of two transports, the temp-file path through UrlMon or the
 * ICS transport, and falls back to the other when the first one fails. FetchBytes starts with the
 * transport that useSecondTransport names. A successful fallback flips that member, so later calls
 * start with the transport that last worked. A stop request from the host cuts off the fallback
 * try. FetchLines caps the download at kMaxInfoFileBytes and splits the result into lines.
 */
#include "update/downloader.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "common/text_routines.h"
#include "update/info_file.h"

namespace pc::update {

bool FetchThroughTempFile(TUrlMon& urlMon, const std::string& tempFolder, const std::string& url,
                          std::string& bytes, TransportHost& host, std::int64_t maxBytes) {
  bytes.clear();
  // mkstemp replaces the six X's in place, so the buffer must be writable. tempFolder is joined
  // without a separator, so it must end with one for the file to land inside it.
  std::string name = tempFolder + "kvuXXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    host.Log("Kon tijdelijk bestand niet maken in folder " + tempFolder + ", " + SystemReasonText(errno));
    host.SetDownloadRunning(false);
    return false;
  }
  ::close(fd);
  // Only the file name goes to UrlMon; the descriptor was closed above, and the file is reopened
  // below to read what was fetched.
  bool ok = urlMon.FetchToFile(url, name, maxBytes);
  if (ok) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    ok = !in.bad();
    if (ok) bytes = content.str();
  }
  if (!ok && !urlMon.LastError().empty()) host.Log("UrlMon: " + urlMon.LastError());
  // From here on, the temporary file is removed and the running flag is cleared on every path,
  // whether the fetch succeeded or not.
  std::remove(name.c_str());
  host.SetDownloadRunning(false);
  return ok;
}

TDownloader::TDownloader(TUrlMon& urlMon, TIcsTransport& ics, TransportHost& host, std::string tempFolder)
    : url_mon_(urlMon), ics_(ics), host_(host), temp_folder_(std::move(tempFolder)) {}

bool TDownloader::ViaUrlMon(const std::string& url, std::string& bytes, std::int64_t maxBytes) {
  return FetchThroughTempFile(url_mon_, temp_folder_, url, bytes, host_, maxBytes);
}

bool TDownloader::ViaIcs(const std::string& url, std::string& bytes, int& status, std::int64_t maxBytes) {
  const bool ok = ics_.Fetch(url, bytes, maxBytes);
  status = ics_.LastStatus();
  if (!ok && !ics_.LastError().empty()) host_.Log("ICS: " + ics_.LastError());
  return ok;
}

bool TDownloader::FetchBytes(const std::string& url, std::string& bytes, int& status, std::int64_t maxBytes) {
  status = 0;
  if (useSecondTransport) {
    if (ViaIcs(url, bytes, status, maxBytes)) return true;
    if (host_.StopRequested()) return false;  // no second try once told to stop
    host_.Log("Kon niet downloaden middels ICS, ik probeer UrlMon");
    if (ViaUrlMon(url, bytes, maxBytes)) {
      // UrlMon gives no HTTP status, so a success is reported as 200.
      status = 200;
      useSecondTransport = false;
      host_.Log("Download methode gewisseld van ICS naar UrlMon");
      return true;
    }
    host_.Log("UrlMon faalde ook!");
    return false;
  }
  if (ViaUrlMon(url, bytes, maxBytes)) {
    status = 200;
    return true;
  }
  if (host_.StopRequested()) return false;
  host_.Log("Kon niet downloaden middels UrlMon, ik probeer ICS");
  if (ViaIcs(url, bytes, status, maxBytes)) {
    useSecondTransport = true;
    host_.Log("Download methode gewisseld van UrlMon naar ICS");
    return true;
  }
  host_.Log("ICS faalde ook!");
  return false;
}

bool TDownloader::FetchLines(const std::string& url, std::vector<std::string>& lines) {
  std::string bytes;
  int status = 0;
  lines.clear();
  if (!FetchBytes(url, bytes, status, kMaxInfoFileBytes)) return false;
  lines = SplitLines(bytes);
  return true;
}

}  // namespace pc::update
