// Writes the datagram fixtures as a fuzzer's seed corpus, one file each, in
// the input format of the fuzzer named:
// - classify: length, awaited identifier, sequence and stamp, datagram;
// - ping: each fixture's ICMP message as an echo socket would hand it over,
//   and for the errors among them the quoted request as the error queue
//   holds it (see PingDatagramFuzz.cpp for the format).

#include "DatagramFixtures.h"
#include "icmp/IdReplyStatus.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <map>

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

} // namespace

int main(int argc, char **argv) {
  if (argc != 3 || (std::strcmp(argv[1], "classify") != 0 && std::strcmp(argv[1], "ping") != 0)) {
    std::fprintf(stderr, "usage: %s classify|ping SEED-DIRECTORY\n", argv[0]);
    return 2;
  }
  const bool ping = std::strcmp(argv[1], "ping") == 0;
  const QDir dir(QString::fromLocal8Bit(argv[2]));
  if (!dir.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "cannot make %s\n", argv[2]);
    return 1;
  }
  std::map<QString, QByteArray> seeds;
  for (const auto &f : DatagramFixtures::All()) {
    if (ping)
      seeds.merge(PingSeeds(f));
    else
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
