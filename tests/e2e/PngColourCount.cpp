// Counts the pixels of one colour in an image file:
//   zdr_png_colour_count <image> <red> <green> <blue>
// prints the count; exit status 2 when the image cannot be read.
#include <QColor>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: zdr_png_colour_count <image> <red> <green> <blue>\n");
    return 2;
  }
  const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) {
    std::fprintf(stderr, "zdr_png_colour_count: cannot read %s\n", argv[1]);
    return 2;
  }
  const QRgb wanted = qRgb(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
  long count = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      count += (line[x] & 0xFFFFFF) == (wanted & 0xFFFFFF);
  }
  std::printf("%ld\n", count);
  return 0;
}
