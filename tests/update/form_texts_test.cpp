#include "update/form_texts.h"

#include <gtest/gtest.h>

#include "update/server_url.h"

namespace pc::update {
namespace {

TEST(FormTextsTest, OnlineIndexTitleDropsTheExtension) {
  EXPECT_EQ(OnlineIndexTitle("Bouw.kvi"), "Bouw Indexen");
  EXPECT_EQ(OnlineIndexTitle("GWW & Bouw.kvi"), "GWW & Bouw Indexen");
  EXPECT_EQ(OnlineIndexTitle(".kvi"), " Indexen");
  EXPECT_EQ(OnlineIndexTitle("abc"), " Indexen");
}

TEST(FormTextsTest, LogTextIsTheFileAsWritten) {
  EXPECT_EQ(LogText({}), "");
  EXPECT_EQ(LogText({"Log start", "", "a\r\nb\r\n", "\xE9\xEB"}), "Log start\r\n\r\na\r\nb\r\n\r\n\xE9\xEB\r\n");
}

TEST(FormTextsTest, PlainLineBreaks) {
  EXPECT_EQ(WithPlainLineBreaks("a\r\nb\nc\rd\n\re"), "a\nb\nc\nd\ne");
  EXPECT_EQ(WithPlainLineBreaks("a\n\nb\r\n\r\nc"), "a\n\nb\n\nc");
  EXPECT_EQ(WithPlainLineBreaks(std::string("x\0y&z", 5)), std::string("x\0y&z", 5));
}

TEST(FormTextsTest, AdminMailEndsWithTheSupportAddress) {
  const std::string body = AdminMailBody();
  EXPECT_TRUE(body.starts_with("Er is een nieuwere versie van PrijsCorrectum beschikbaar."));
  EXPECT_NE(body.find("ge\xEFnstalleerd"), std::string::npos);
  EXPECT_TRUE(body.ends_with("contact opgenomen worden met support@prijscorrectum.nl"));
}

TEST(FormTextsTest, HostNameOfTheServerUrl) {
  const struct {
    const char* url;
    const char* host;
  } cases[] = {
      {"http://127.0.0.1:8123/update/", "127.0.0.1"},
      {"https://update.prijscorrectum.nl/update/", "update.prijscorrectum.nl"},
      {"http://piet:geheim@host.nl:80/x?y", "host.nl"},
      {"HTTP://Host.NL", "Host.NL"},
      {"http://[::1]:8080/update/", "[::1]"},
      {"http://host#frag", "host"},
      {"ftp://host/", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(UrlHostName(c.url), c.host) << c.url;
}

}  // namespace
}  // namespace pc::update
