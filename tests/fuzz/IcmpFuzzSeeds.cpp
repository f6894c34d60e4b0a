// Writes the datagram fixtures as the classification fuzzer's seed corpus,
// one file each, in the fuzzer's input format (length, awaited sequence,
// datagram).

#include "DatagramFixtures.h"

#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SEED-DIRECTORY\n", argv[0]);
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  if (!dir.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 1;
  }
  for (const auto &f : DatagramFixtures::All()) {
    const auto length = static_cast<std::uint16_t>(static_cast<std::int16_t>(f.Length));
    QByteArray seed;
    seed.append(static_cast<char>(length & 0xFF));
    seed.append(static_cast<char>(length >> 8));
    seed.append(static_cast<char>(f.Awaited & 0xFF));
    seed.append(static_cast<char>(f.Awaited >> 8));
    seed.append(f.Bytes);
    QFile file(dir.filePath(QString::fromLatin1(f.Name)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(seed) != seed.size()) {
      std::fprintf(stderr, "cannot write seed %s\n", f.Name);
      return 1;
    }
  }
  return 0;
}
