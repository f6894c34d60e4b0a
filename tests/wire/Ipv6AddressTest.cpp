#include "wire/IdIpv6Address.h"

#include <gtest/gtest.h>

namespace {

struct TTextCase {
  const char *Typed;
  const char *Text; // nullptr: no IPv6 address
};

// RFC 5952: lower case, leading zeros dropped, the longest run of zero
// groups compressed (the first of equal runs), a single zero group not.
const TTextCase TextCases[] = {
    {"::1", "::1"},
    {"0:0:0:0:0:0:0:1", "::1"},
    {"::", "::"},
    {"2001:DB8:4:0:0:0:0:2", "2001:db8:4::2"},
    {"2001:0db8:0004:0000:0000:0000:0000:0002", "2001:db8:4::2"},
    {"2001:db8:0:0:1:0:0:1", "2001:db8::1:0:0:1"},
    {"2001:db8:0:1:1:1:1:1", "2001:db8:0:1:1:1:1:1"},
    {"2001:DB8::ABCD", "2001:db8::abcd"},
    {"::ffff:192.0.2.1", "::ffff:192.0.2.1"},
    {"fe80::1%lo", "fe80::1%lo"},
    {"FE80::1%eth0", "fe80::1%eth0"},
    {"fe80::1%2", "fe80::1%2"},
    {"fe80::1%abcdefghijklmno", "fe80::1%abcdefghijklmno"},
    // Broken texts.
    {":::", nullptr},
    {"1::2::3", nullptr},
    {"2001:db8::g", nullptr},
    {"[::1]", nullptr},
    {"fe80::1%", nullptr},
    {"fe80::1%abcdefghijklmnop", nullptr},
    {"fe80::1%a b", nullptr},
    {"fe80::1%a%b", nullptr},
    {"1:2:3:4:5:6:7:8:9", nullptr},
    {"1:2:3:4:5:6:7", nullptr},
    {"::1.2.3", nullptr},
    {"::1.2.3.4.5", nullptr},
    {"::256.0.0.1", nullptr},
    {"1.2.3.4::", nullptr},
    {"12345::1", nullptr},
    {" ::1", nullptr},
    {"::1 ", nullptr},
    {"", nullptr},
    {"192.0.2.1", nullptr},
    {"example.test", nullptr},
    {"::\xc3\xa9", nullptr},
};

TEST(Ipv6Address, TextsParseAndFormatAsRfc5952) {
  for (const auto &c : TextCases) {
    SCOPED_TRACE(c.Typed);
    TIdIpv6Address address;
    address.Zone = QStringLiteral("untouched");
    const bool parsed = IdParseIpv6Address(QString::fromUtf8(c.Typed), address);
    ASSERT_EQ(parsed, c.Text != nullptr);
    if (parsed)
      EXPECT_EQ(IdFormatIpv6Address(address), QString::fromLatin1(c.Text));
    else
      EXPECT_EQ(address.Zone, QStringLiteral("untouched"));
  }
}

TEST(Ipv6Address, ThreeHundredCharacterZoneIsNoAddress) {
  TIdIpv6Address address;
  EXPECT_FALSE(IdParseIpv6Address(QStringLiteral("fe80::1%") + QString(300, QLatin1Char('z')), address));
}

TEST(Ipv6Address, FormattedTextParsesBackToItself) {
  for (const auto &c : TextCases) {
    if (c.Text == nullptr)
      continue;
    TIdIpv6Address address;
    ASSERT_TRUE(IdParseIpv6Address(QString::fromLatin1(c.Text), address)) << c.Text;
    EXPECT_EQ(IdFormatIpv6Address(address), QString::fromLatin1(c.Text));
  }
}

TEST(Ipv6Address, OnlyIpv6TextsHoldAColon) {
  EXPECT_TRUE(IdIsIpv6Text(u"::1"));
  EXPECT_TRUE(IdIsIpv6Text(u"1::2::3"));
  EXPECT_FALSE(IdIsIpv6Text(u"192.0.2.1"));
  EXPECT_FALSE(IdIsIpv6Text(u"0.0.0.0"));
  EXPECT_FALSE(IdIsIpv6Text(u"dst.example"));
}

TEST(Ipv6Address, LinkLocalIsFe80Slash10) {
  const struct {
    const char *Text;
    bool LinkLocal;
  } cases[] = {{"fe80::1", true}, {"febf::1", true}, {"fec0::1", false}, {"2001:db8::1", false}};
  for (const auto &c : cases) {
    TIdIpv6Address address;
    ASSERT_TRUE(IdParseIpv6Address(QString::fromLatin1(c.Text), address));
    EXPECT_EQ(IdIsLinkLocal(address), c.LinkLocal) << c.Text;
  }
}

} // namespace
