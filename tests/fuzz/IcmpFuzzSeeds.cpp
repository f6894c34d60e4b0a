// Writes the datagram fixtures as a fuzzer's seed corpus, one file each, in
// the input format of the fuzzer named:
// - classify: length, awaited identifier, sequence and stamp, datagram;
// - ping: each fixture's ICMP message as an echo socket would hand it over,
//   and for the errors among them the quoted request as the error queue
//   holds it (see PingDatagramFuzz.cpp for the format);
// - classify6 and icmpv6: the same for the ICMPv6 fixtures
//   (Icmpv6ClassifyFuzz.cpp, Icmpv6DatagramFuzz.cpp).

#include "DatagramFixtures.h"
#include "icmp/IdReplyStatus.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

void PutLE16(QByteArray &seed, int v) {
  seed.append(static_cast<char>(v & 0xFF));
  seed.append(static_cast<char>((v >> 8) & 0xFF));
}

QByteArray ClassifySeed(const DatagramFixtures::TFixture &f) {
  QByteArray seed;
  PutLE16(seed, static_cast<std::uint16_t>(static_cast<std::int16_t>(f.Length)));
  PutLE16(seed, f.Awaited.Identifier);
  PutLE16(seed, f.Awaited.Sequence);
  PutLE16(seed, static_cast<int>(f.Awaited.Stamp & 0xFFFF));
  PutLE16(seed, static_cast<int>(f.Awaited.Stamp >> 16));
  return seed + f.Bytes;
}

// The preamble of PingDatagramFuzz.cpp, then the last request and the bytes.
QByteArray PingSeed(bool queued, int area, const QByteArray &fields, const QByteArray &lastRequest,
                    const QByteArray &bytes) {
  QByteArray seed(1, queued ? '\1' : '\0');
  PutLE16(seed, area);
  PutLE16(seed, static_cast<int>(lastRequest.size()));
  return seed + fields.leftJustified(22, '\0', true) + lastRequest + bytes;
}

// Seeds for one fixture: the message behind its IP header as received, and
// for an error the request it quotes as the error queue gives it.
std::map<QString, QByteArray> PingSeeds(const DatagramFixtures::TFixture &f) {
  std::map<QString, QByteArray> seeds;
  const QByteArray d = f.Length >= 0 ? f.Bytes.left(f.Length) : f.Bytes;
  const int h = d.isEmpty() ? 0 : (static_cast<std::uint8_t>(d[0]) & 0x0F) * 4;
  if (d.size() <= h)
    return seeds;
  const QByteArray request = DatagramFixtures::RequestBytes(DatagramFixtures::AwaitedSequence);
  const QByteArray message = d.mid(h);
  const QString name = QString::fromLatin1(f.Name);
  // Source and our address, time-to-live, type of service.
  const QByteArray reply = d.mid(12, 8) + d.mid(8, 1) + d.mid(1, 1);
  seeds[name + ".reply"] = PingSeed(false, IdIcmpReceiveBufferSize, reply, request, message);
  seeds[name + ".reply.short"] = PingSeed(false, 40, reply, request, message);
  seeds[name + ".reply.unsent"] = PingSeed(false, IdIcmpReceiveBufferSize, reply, {}, message);
  if (message.size() >= 8 + 20) {
    const int q = (static_cast<std::uint8_t>(message[8]) & 0x0F) * 4;
    // Offender and our address, time-to-live, type of service, type, code,
    // info, the quoted request's destination.
    const QByteArray error =
        d.mid(12, 8) + d.mid(8, 1) + d.mid(1, 1) + message.left(2) + message.mid(4, 4) + message.mid(8 + 16, 4);
    seeds[name + ".error"] = PingSeed(true, IdIcmpReceiveBufferSize, error, request, message.mid(8 + q));
    seeds[name + ".error.short"] = PingSeed(true, 60, error, request, message.mid(8 + q));
  }
  return seeds;
}

// Seeds for one ICMPv6 fixture: its message as an ICMPv6 socket hands it
// over, and for an error the quote as an echo socket's error queue holds it.
std::map<QString, QByteArray> Icmpv6Seeds(const DatagramFixtures::TFixture &f) {
  std::map<QString, QByteArray> seeds;
  constexpr int Header = 40;
  const QByteArray d = f.Bytes.left(f.Length);
  if (d.size() <= Header)
    return seeds;
  const QByteArray request = DatagramFixtures::Icmpv6::Request();
  const QByteArray message = d.mid(Header);
  const QString name = QString::fromLatin1(f.Name);
  // Path, area, request length; then sender, our address, hop limit, type,
  // code and the quoted request's destination.
  const auto seed = [&](bool queued, int area, const QByteArray &lastRequest, const QByteArray &bytes) {
    QByteArray s(1, queued ? '\1' : '\0');
    PutLE16(s, area);
    PutLE16(s, static_cast<int>(lastRequest.size()));
    const QByteArray quoted = d.mid(Header + 8, Header);
    const QByteArray fields = d.mid(8, 32) + d.mid(7, 1) + message.left(2) + quoted.mid(24, 16);
    return s + fields.leftJustified(51, '\0', true) + lastRequest + bytes;
  };
  seeds[name + ".message"] = seed(false, IdIcmpReceiveBufferSize, request, message);
  seeds[name + ".message.raw"] = seed(false, IdIcmpReceiveBufferSize, {}, message);
  seeds[name + ".message.short"] = seed(false, 60, request, message);
  if (message.size() >= 8 + Header) {
    seeds[name + ".error"] = seed(true, IdIcmpReceiveBufferSize, request, message.mid(8 + Header));
    seeds[name + ".error.short"] = seed(true, 100, request, message.mid(8 + Header));
  }
  return seeds;
}

} // namespace

int main(int argc, char **argv) {
  const std::string kind = argc == 3 ? argv[1] : "";
  if (kind != "classify" && kind != "ping" && kind != "classify6" && kind != "icmpv6") {
    std::fprintf(stderr, "usage: %s classify|ping|classify6|icmpv6 SEED-DIRECTORY\n", argv[0]);
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[2]));
  if (!dir.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "cannot make %s\n", argv[2]);
    return 1;
  }
  std::map<QString, QByteArray> seeds;
  if (kind == "classify6" || kind == "icmpv6") {
    for (const auto &f : DatagramFixtures::Icmpv6::All()) {
      if (kind == "icmpv6")
        seeds.merge(Icmpv6Seeds(f));
      else
        seeds[QString::fromLatin1(f.Name)] = ClassifySeed(f);
    }
  }
  for (const auto &f : DatagramFixtures::All()) {
    if (kind == "ping")
      seeds.merge(PingSeeds(f));
    else if (kind == "classify")
      seeds[QString::fromLatin1(f.Name)] = ClassifySeed(f);
  }
  for (const auto &[name, seed] : seeds) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(seed) != seed.size()) {
      std::fprintf(stderr, "cannot write seed %s\n", qPrintable(name));
      return 1;
    }
  }
  return 0;
}
