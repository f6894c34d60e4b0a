// Build-time tool: renders the program's pixel-art icon (an XPM drawing) as a
// PNG of a given size for the desktop's icon theme.
//
//   zdr_icon_png <icon.xpm> <size> <out.png>
//
// Pixel art must stay crisp, so whole-number enlargements repeat each pixel
// (nearest neighbour). A size that is no whole multiple of the drawing, such
// as 48 from 32, would make some pixels one and others two pixels wide; it is
// enlarged to the next whole multiple first and then reduced smoothly, which
// keeps every line the same width and softens only the pixel edges.

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

int Fail(const char *what, const char *detail) {
  std::fprintf(stderr, "zdr_icon_png: %s: %s\n", what, detail);
  return EXIT_FAILURE;
}

QImage Render(const QImage &drawing, int size) {
  const int side = drawing.width();
  if (size % side == 0)
    return drawing.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  if (size < side)
    return drawing.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const int enlarged = (size / side + 1) * side;
  return drawing.scaled(enlarged, enlarged, Qt::IgnoreAspectRatio, Qt::FastTransformation)
      .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: zdr_icon_png <icon.xpm> <size> <out.png>\n");
    return EXIT_FAILURE;
  }
  bool sizeOk = false;
  const int size = QString::fromLocal8Bit(argv[2]).toInt(&sizeOk);
  if (!sizeOk || size < 1 || size > 1024)
    return Fail("size must be a whole number from 1 to 1024", argv[2]);

  QImage drawing;
  if (!drawing.load(QString::fromLocal8Bit(argv[1]), "XPM"))
    return Fail("cannot read the XPM drawing", argv[1]);
  if (drawing.width() != drawing.height())
    return Fail("the drawing is not square", argv[1]);

  const QImage icon = Render(drawing.convertToFormat(QImage::Format_ARGB32), size);
  if (!icon.save(QString::fromLocal8Bit(argv[3]), "PNG"))
    return Fail("cannot write", argv[3]);
  return EXIT_SUCCESS;
}
