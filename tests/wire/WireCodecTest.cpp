// The pieces every datagram is made of: the Internet checksum, the IPv4
// header and dotted address text. Tables of the cases where a slip in byte
// order, carries or bit masks would show.

#include "wire/IdInternetChecksum.h"
#include "wire/IdIpv4Address.h"
#include "wire/IdIpv4Header.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace {

// Views the array's storage as unsigned bytes without copying, so the span is valid only while
// that array lives; the temporaries from left() and mid() at the Add calls last until each call
// returns.
std::span<const std::uint8_t> View(const QByteArray &bytes) {
  return {reinterpret_cast<const std::uint8_t *>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

// Each case checks the complemented one's-complement sum of big-endian 16-bit words. For "000102"
// the words are 0x0001 and 0x0200, because the lone last byte is taken as a high byte; they sum to
// 0x0201, and the complement gives 0xfdfe. The empty message sums to 0, so its checksum is 0xffff.
TEST(InternetChecksum, Table) {
  const struct {
    const char *Name;
    const char *Hex;
    std::uint16_t Checksum;
  } cases[] = {
      // RFC 1071's worked example: the sum ddf2, complemented.
      {"rfc 1071 example", "0001f203f4f5f6f7", 0x220d},
      {"nothing", "", 0xffff},
      {"all zero", "00000000", 0xffff},
      {"odd length: the last byte is a high byte", "01", 0xfeff},
      {"odd length after words", "000102", 0xfdfe},
      // 0xffff + 0xffff + 0x0002 = 0x20000: the carries come back in.
      {"carries out of 16 bits", "ffffffff0002", 0xfffd},
      {"sums to 0xffff", "fffe0001", 0x0000},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    const QByteArray bytes = QByteArray::fromHex(c.Hex);
    EXPECT_EQ(IdInternetChecksum(View(bytes)), c.Checksum);
    // Summed in parts split anywhere, odd places included, it is the same.
    for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
      TIdInternetChecksum parts;
      parts.Add(View(bytes.left(cut)));
      parts.Add(View(bytes.mid(cut)));
      EXPECT_EQ(parts.Value(), c.Checksum) << "cut at " << cut;
    }
  }
}

// Updating a stored checksum from the old and new value of one word must agree with summing the
// changed message again.
TEST(InternetChecksum, AfterChangeIsTheChecksumComputedAfresh) {
  const struct {
    const char *Hex; // a message, its checksum to go at bytes 2-3, a word at 4-5 to change
    std::uint16_t After;
  } cases[] = {
      {"0800000004d20064", 0xb7e1}, {"0000000000000000", 0xffff},     {"00000000ffff0001", 0x0000},
      {"ffffffffffffffff", 0x1234}, {"0b00000012340000abcd", 0x4321},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Hex);
    QByteArray message = QByteArray::fromHex(c.Hex);
    // The checksum covers its own field, so the field is zeroed before summing; storing the result
    // there then makes the whole message verify.
    message[2] = message[3] = 0;
    const std::uint16_t sealed = IdInternetChecksum(View(message));
    message[2] = static_cast<char>(sealed >> 8);
    message[3] = static_cast<char>(sealed & 0xFF);
    // Reads the word about to change, big-endian, since the update needs its old value.
    const auto before = static_cast<std::uint16_t>((static_cast<std::uint8_t>(message[4]) << 8) |
                                                   static_cast<std::uint8_t>(message[5]));
    message[4] = static_cast<char>(c.After >> 8);
    message[5] = static_cast<char>(c.After & 0xFF);
    const std::uint16_t mended = IdChecksumAfterChange(sealed, before, c.After);
    // Zeroing the field again gives the fresh computation the same starting point that sealed had.
    message[2] = message[3] = 0;
    const std::uint16_t afresh = IdInternetChecksum(View(message));
    // One's complement has two zeros; either verifies.
    EXPECT_TRUE(mended == afresh || (mended == 0xffff && afresh == 0) || (mended == 0 && afresh == 0xffff))
        << std::hex << mended << " " << afresh;
  }
}

TEST(Ipv4Header, ReadsEveryField) {
  // The first byte 0x46 gives version 4 and 6 words, so 24 bytes: 20 fixed bytes plus 4 option
  // bytes. The trailing ff lies past the header.
  const QByteArray bytes = QByteArray::fromHex("46c0 0054 abcd 4000 3901 0000 c0000207 0a000001 01010100 ff");
  const TIdIpv4Header header = TIdIpv4Header::Read(View(bytes));
  EXPECT_EQ(header.Version(), 4);
  EXPECT_EQ(header.HeaderLength(), 24);
  EXPECT_EQ(header.TypeOfService(), 0xc0);
  EXPECT_EQ(header.TotalLength(), 0x54);
  EXPECT_EQ(header.Identification(), 0xabcd);
  EXPECT_EQ(header.FlagsAndOffset(), 0x4000);
  EXPECT_EQ(header.TimeToLive(), 0x39);
  EXPECT_EQ(header.Protocol(), 1);
  EXPECT_EQ(header.Source(), 0xc0000207u);
  EXPECT_EQ(header.Destination(), 0x0a000001u);
  // Bytes() holds exactly the header length, here the first 24 bytes, and leaves out the byte
  // behind it.
  EXPECT_EQ(
      QByteArray(reinterpret_cast<const char *>(header.Bytes().data()), static_cast<qsizetype>(header.Bytes().size()))
          .toHex(),
      bytes.left(24).toHex());
}

// Missing bytes read as zero. "4f" alone gives 15 words, 60 bytes. The last case ends two bytes
// into the source field, so those bytes fill only its high half: 0x0a0b0000.
TEST(Ipv4Header, ShortBytesReadAsZeroBehind) {
  const struct {
    const char *Hex;
    int HeaderLength;
    std::uint8_t Ttl;
    std::uint32_t Source;
  } cases[] = {
      {"", 0, 0, 0},
      {"4f", 60, 0, 0},
      {"450000480000000039", 20, 0x39, 0},
      {"4500004800000000390100000a0b", 20, 0x39, 0x0a0b0000},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Hex);
    const TIdIpv4Header header = TIdIpv4Header::Read(View(QByteArray::fromHex(c.Hex)));
    EXPECT_EQ(header.HeaderLength(), c.HeaderLength);
    EXPECT_EQ(header.TimeToLive(), c.Ttl);
    EXPECT_EQ(header.Source(), c.Source);
  }
}

// The table shows option bytes rounded up to whole words and capped at 40: 7 becomes 8 (header
// 24), and 100 becomes 40 (header 60). A negative payload counts as none. The total is capped at
// 65535, as in 70000 behind a 28-byte header.
TEST(Ipv4Header, ForIcmp) {
  const struct {
    int Payload;
    int Options;
    std::uint8_t Tos;
    int HeaderLength;
    int TotalLength;
  } cases[] = {
      {52, 0, 0, 20, 72}, {52, 4, 0, 24, 76},       {52, 40, 0x10, 60, 112},
      {52, 7, 0, 24, 76}, {52, 100, 0, 60, 112},    {0, 0, 0, 20, 20},
      {-5, 0, 0, 20, 20}, {65515, 0, 0, 20, 65535}, {70000, 8, 0xff, 28, 65535},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.Payload << " behind " << c.Options << " option bytes");
    const TIdIpv4Header header = TIdIpv4Header::ForIcmp(0x0a000001, 0xc0000207, 33, c.Payload, c.Options, c.Tos);
    EXPECT_EQ(header.Version(), 4);
    EXPECT_EQ(header.HeaderLength(), c.HeaderLength);
    EXPECT_EQ(header.Bytes().size(), static_cast<std::size_t>(c.HeaderLength));
    EXPECT_EQ(header.TotalLength(), c.TotalLength);
    EXPECT_EQ(header.TypeOfService(), c.Tos);
    EXPECT_EQ(header.Identification(), 0);
    EXPECT_EQ(header.FlagsAndOffset(), 0);
    EXPECT_EQ(header.TimeToLive(), 33);
    EXPECT_EQ(header.Protocol(), 1);
    EXPECT_EQ(header.Source(), 0x0a000001u);
    EXPECT_EQ(header.Destination(), 0xc0000207u);
    // Summed with its stored checksum in place, a correct header gives 0xffff, and the complement
    // of that is 0.
    EXPECT_EQ(IdInternetChecksum(header.Bytes()), 0) << "the checksum verifies";
    // Options: no-operations closed by an end of list.
    for (int i = 20; i < c.HeaderLength; ++i)
      EXPECT_EQ(header.Bytes()[static_cast<std::size_t>(i)], i + 1 < c.HeaderLength ? 1 : 0) << i;
  }
}

// Version takes the high nibble and the length in words the low nibble, so each setter must keep
// the other nibble. 4 and 20/4 = 5 give 0x45.
TEST(Ipv4Header, VersionAndLengthShareAByte) {
  TIdIpv4Header header;
  header.HeaderLength(60);
  header.Version(4);
  EXPECT_EQ(header.HeaderLength(), 60);
  header.HeaderLength(20);
  EXPECT_EQ(header.Version(), 4);
  EXPECT_EQ(header.Bytes()[0], 0x45);
}

TEST(DottedQuad, ParseTable) {
  const struct {
    const char *Text;
    bool Ok;
    std::uint32_t Address;
  } cases[] = {
      {"192.0.2.7", true, 0xc0000207},
      {"0.0.0.0", true, 0},
      {"255.255.255.255", true, 0xffffffff},
      {"010.001.1.1", true, 0x0a010101},      // decimal, not octal
      {"0000000001.2.3.4", true, 0x01020304}, // any number of leading zeros
      {"256.1.1.1", false, 0},
      {"1.2.3.256", false, 0},
      {"1.2.3", false, 0},
      {"1.2.3.4.5", false, 0},
      {"1..2.3", false, 0},
      {"1.2.3.4.", false, 0},
      {".1.2.3", false, 0},
      {"", false, 0},
      {" 1.2.3.4", false, 0},
      {"+1.2.3.4", false, 0},
      {"0x7f.0.0.1", false, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Text);
    const std::optional<std::uint32_t> address = IdParseDottedQuad(c.Text);
    EXPECT_EQ(address.has_value(), c.Ok);
    // value_or uses a sentinel that no case expects, so a parse that fails cannot pass for one
    // that returns 0.
    EXPECT_EQ(address.value_or(0xdeadbeef), c.Ok ? c.Address : 0xdeadbeef);
  }
}

TEST(DottedQuad, FormatTable) {
  const struct {
    std::uint32_t Address;
    const char *Text;
  } cases[] = {
      {0, "0.0.0.0"},          {0xffffffff, "255.255.255.255"}, {0xc0000207, "192.0.2.7"}, {0x0a640a09, "10.100.10.9"},
      {0x01020304, "1.2.3.4"},
  };
  // Each octet is written in decimal without leading zeros: 0x0a640a09 becomes 10.100.10.9.
  for (const auto &c : cases)
    EXPECT_EQ(IdFormatDottedQuad(c.Address), c.Text) << c.Text;
}

} // namespace
