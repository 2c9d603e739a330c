// The transport library is opened on the first request, not at start-up,
// and a missing or foreign library gives the user a Dutch message instead of
// a crash.
#include "http/transport_library.h"

#include <dlfcn.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pc::http {
namespace {

bool CurlIsLoaded() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find("libcurl") != std::string::npos;
}

TEST(TransportLibrary, LoadsLibcurlOnlyWithTheFirstRequest) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, nothing loaded yet
  EXPECT_EXIT(
      {
        if (CurlIsLoaded()) std::_Exit(1);
        Request request;  // no URL: refused by the transport itself
        const Response response = Get(request, [](std::string_view) { return true; });
        std::_Exit(response.error == FetchError::BadUrl && CurlIsLoaded() ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(TransportLibrary, TheBuiltLibraryIsFound) {
  const TransportLibrary library = OpenTransportLibrary(TransportLibraryCandidates());
  EXPECT_NE(library.get, nullptr) << library.error;
  EXPECT_TRUE(library.error.empty());
}

TEST(TransportLibrary, MissingOrForeignLibrariesAreRefusedWithAMessage) {
  const auto folder = std::filesystem::temp_directory_path() / ("pc-transport-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto notALibrary = folder / kTransportLibraryName;
  std::ofstream(notALibrary) << "geen bibliotheek";
  Dl_info info{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&std::fclose), &info), 0);  // a real library without our entry points

  struct Case {
    std::vector<std::string> candidates;
    std::string says;
  };
  const Case cases[] = {
      {{}, "is niet gevonden"},
      {{(folder / "elders" / kTransportLibraryName).string()}, "is niet gevonden"},
      {{notALibrary.string()}, "kan niet worden geladen"},
      {{info.dli_fname}, "hoort niet bij deze versie van het programma"},
  };
  for (const Case& c : cases) {
    const TransportLibrary library = OpenTransportLibrary(c.candidates);
    EXPECT_EQ(library.get, nullptr);
    EXPECT_NE(library.error.find("De netwerkfuncties zijn niet beschikbaar: de bibliotheek libprijscorrectum-http.so"),
              std::string::npos)
        << library.error;
    EXPECT_NE(library.error.find(c.says), std::string::npos) << library.error;
    EXPECT_NE(library.error.find("Installeer PrijsCorrectum opnieuw."), std::string::npos) << library.error;
  }
  // A usable candidate after unusable ones is still found.
  std::vector<std::string> candidates{notALibrary.string()};
  for (const auto& c : TransportLibraryCandidates()) candidates.push_back(c);
  EXPECT_NE(OpenTransportLibrary(candidates).get, nullptr);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace pc::http
