/*
 * Tests the parsing of IPv6 address text and its RFC 5952 formatting against one table of typed
 * texts. Each entry holds either the expected formatted text or nullptr for a text that must fail.
 * The table is used twice: once parsing and formatting each typed text, and once checking that
 * every formatted text parses back to itself. Separate tests cover a very long zone, the colon
 * test in IdAddressText::IsIpv6, and link-local detection.
 */
#include "sockets/IdAddressText.h"
#include "wire/IdIpv6Address.h"

#include <gtest/gtest.h>

namespace {

// Typed is the input given to the parser, and Text is the canonical form expected back.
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
    // The longest texts taken: 45 characters with an IPv4 tail, and that
    // with the longest zone.
    {"ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"},
    {"0000:0000:0000:0000:0000:ffff:192.0.2.1%abcdefghijklmno", "::ffff:192.0.2.1%abcdefghijklmno"},
    {"FE80:0000:0000:0000:0000:0000:0000:0001%abcdefghijklmno", "fe80::1%abcdefghijklmno"},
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
    const auto address = IdParseIpv6Address(c.Typed);
    // Parsing must succeed exactly for the entries that give an expected text.
    ASSERT_EQ(address.has_value(), c.Text != nullptr);
    if (address) {
      EXPECT_EQ(IdFormatIpv6Address(*address), c.Text);
    }
  }
}

// The table accepts a zone of 15 characters and rejects one of 16, so 300 must fail too.
TEST(Ipv6Address, ThreeHundredCharacterZoneIsNoAddress) {
  EXPECT_FALSE(IdParseIpv6Address("fe80::1%" + std::string(300, 'z')));
}

// Each canonical text is a fixed point: parsing it and formatting again gives the same text.
TEST(Ipv6Address, FormattedTextParsesBackToItself) {
  for (const auto &c : TextCases) {
    if (c.Text == nullptr)
      continue;
    const auto address = IdParseIpv6Address(c.Text);
    ASSERT_TRUE(address) << c.Text;
    EXPECT_EQ(IdFormatIpv6Address(*address), c.Text);
  }
}

TEST(Ipv6Address, OnlyIpv6TextsHoldAColon) {
  EXPECT_TRUE(IdAddressText::IsIpv6(u"::1"));
  // An unparseable text with a colon still counts, so the check looks for a colon, not for a valid
  // address.
  EXPECT_TRUE(IdAddressText::IsIpv6(u"1::2::3"));
  EXPECT_FALSE(IdAddressText::IsIpv6(u"192.0.2.1"));
  EXPECT_FALSE(IdAddressText::IsIpv6(u"0.0.0.0"));
  EXPECT_FALSE(IdAddressText::IsIpv6(u"dst.example"));
}

TEST(Ipv6Address, LinkLocalIsFe80Slash10) {
  const struct {
    const char *Text;
    bool LinkLocal;
  } cases[] = {{"fe80::1", true}, {"febf::1", true}, {"fec0::1", false}, {"2001:db8::1", false}};
  for (const auto &c : cases) {
    const auto address = IdParseIpv6Address(c.Text);
    ASSERT_TRUE(address);
    EXPECT_EQ(IdIsLinkLocal(address->Address), c.LinkLocal) << c.Text;
  }
}

} // namespace
