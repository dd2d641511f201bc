/*
 * Checks that the JPEG reader decodes sound pictures to the right size and colour and gives a null
 * image for damaged, oversized or missing ones. An Encoding describes a fixture, encode() turns it
 * and one pixel value into JPEG bytes, and withFrameSize(), scanStart() and randomBytes() help to
 * derive broken data from a sound picture. Decoded colours are compared through near(), because
 * JPEG is lossy. Each _data function fills the rows that the slot of the same name fetches.
 */
#include "platform/JpegImage.h"
#include "resources/Pictures.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

// What encode() varies between fixtures. The defaults give a 16 x 16 YCbCr picture made from RGB
// pixels.
struct Encoding {
    J_COLOR_SPACE input = JCS_RGB;
    J_COLOR_SPACE stored = JCS_YCbCr;
    QSize size{16, 16};
    // encode() gives libjpeg a pointer into this vector, so the Encoding has to live until the
    // compression is finished.
    std::vector<jpeg_scan_info> scans; // empty: one baseline scan
    bool adobeMarker = true;           // written for CMYK and YCCK unless turned off
};

Encoding colours(J_COLOR_SPACE input, J_COLOR_SPACE stored)
{
    Encoding e;
    e.input = input;
    e.stored = stored;
    return e;
}

Encoding sized(int width, int height)
{
    Encoding e;
    e.size = QSize(width, height);
    return e;
}

// Encodes a picture filled with one pixel value through libjpeg itself, so the
// fixtures do not depend on Qt's image plugins.
QByteArray encode(const Encoding& e, const QByteArray& pixel)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The standard error handler exits the process on a fatal error, so a fixture that libjpeg
    // rejects ends the whole test program, not just one row.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    // Given a null buffer and size 0, jpeg_mem_dest allocates memory with malloc and enlarges it
    // as needed. The caller owns the result, hence the std::free below.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(e.size.width());
    cinfo.image_height = JDIMENSION(e.size.height());
    // One byte per component, so the pixel's length must fit the input colour space: 1 for grey, 3
    // for RGB, 4 for CMYK.
    cinfo.input_components = int(pixel.size());
    cinfo.in_color_space = e.input;
    // The defaults are chosen from in_color_space, so that field has to be set first. The stored
    // colour space then overrides the one picked here.
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, e.stored);
    // jpeg_set_colorspace decides this flag, so the line must come after it. The && can only
    // switch the marker off.
    cinfo.write_Adobe_marker = cinfo.write_Adobe_marker && e.adobeMarker;
    jpeg_set_quality(&cinfo, 95, TRUE);
    // A scan script replaces the default single scan and can make the file progressive.
    if (!e.scans.empty()) {
        cinfo.scan_info = e.scans.data();
        cinfo.num_scans = int(e.scans.size());
    }
    // TRUE writes complete quantisation and Huffman tables, so the result can be decoded without
    // any other stream.
    jpeg_start_compress(&cinfo, TRUE);
    // All rows are alike, so one buffer serves for each of them; jpeg_write_scanlines advances
    // next_scanline, which ends the loop.
    QByteArray row = pixel.repeated(e.size.width());
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW line = reinterpret_cast<JSAMPROW>(row.data());
        jpeg_write_scanlines(&cinfo, &line, 1);
    }
    // Finishing flushes the last bytes and sets buffer and size to their final values, so neither
    // may be read earlier.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    const QByteArray data(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return data;
}

// Turns numbers from 0 to 255 into raw bytes: {255, 55, 0, 255} becomes FF 37 00 FF.
QByteArray samples(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int v : values)
        bytes.append(char(v));
    return bytes;
}

// The sound picture from which badInput_data derives many of its damaged ones.
QByteArray smallPicture()
{
    return encode({}, samples({200, 60, 30}));
}

// A grey progressive picture: the DC scan, then each of the 63 AC coefficients
// in its own scan, sent first at reduced precision and refined bit by bit.
Encoding manyScans(int refinements)
{
    Encoding e = colours(JCS_GRAYSCALE, JCS_GRAYSCALE);
    std::vector<jpeg_scan_info>& scans = e.scans;
    // The values are the component count, the component indexes, the first and last coefficient,
    // and the previous and new precision shift.
    scans.push_back({1, {0, 0, 0, 0}, 0, 0, 0, 0});
    for (int k = 1; k <= 63; ++k) {
        scans.push_back({1, {0, 0, 0, 0}, k, k, 0, refinements});
        // With refinements 4 the shifts go 4 to 3, 3 to 2, 2 to 1 and 1 to 0, so the last scan
        // brings the lowest bit. With 0 the loop is skipped, as the first scan already has full
        // precision.
        for (int a = refinements; a > 0; --a)
            scans.push_back({1, {0, 0, 0, 0}, k, k, a, a - 1});
    }
    return e;
}

// Rewrites the frame header's height and width.
QByteArray withFrameSize(QByteArray data, int width, int height)
{
    // Starts behind the two-byte start marker and looks for a baseline (C0) or progressive (C2)
    // frame header. After FF and the marker come two length bytes and the sample precision, then
    // height and width, high byte first: 60000 is stored as EA 60. The bound keeps offset 8 inside
    // the data.
    for (qsizetype i = 2; i + 8 < data.size(); ++i) {
        const uchar marker = uchar(data[i + 1]);
        if (uchar(data[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            data[i + 5] = char(height >> 8);
            data[i + 6] = char(height & 0xFF);
            data[i + 7] = char(width >> 8);
            data[i + 8] = char(width & 0xFF);
            return data;
        }
    }
    return {};
}

// Offset of the first start-of-scan marker, or -1 without one. Cutting there keeps the headers and
// tables but no picture data.
qsizetype scanStart(const QByteArray& data)
{
    return data.indexOf(QByteArray("\xFF\xDA", 2));
}

// The same seed gives the same bytes on every run, so a failing row can be repeated.
QByteArray randomBytes(quint32 seed, int count)
{
    QRandomGenerator random(seed);
    QByteArray bytes(count, '\0');
    for (char& b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

// Each channel has to lie within the tolerance by itself: with 6, a red of 200 accepts 194 to 206.
// Alpha is not compared.
bool near(const QColor& actual, const QColor& expected, int tolerance)
{
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

QByteArray colourText(const QColor& c)
{
    return QByteArray::number(c.red()) + ' ' + QByteArray::number(c.green()) + ' ' +
           QByteArray::number(c.blue());
}

} // namespace

class TestJpeg : public QObject {
    Q_OBJECT

private slots:
    void shippedPictures_data();
    void shippedPictures();
    void colourModels_data();
    void colourModels();
    void badInput_data();
    void badInput();
    void oversizedFile();
    void missingFile_data();
    void missingFile();
};

// The corner points lie two pixels in from the edge: in the 207 x 124 logo the last pixel is (206,
// 123), which gives (204, 121).
void TestJpeg::shippedPictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("colour");

    const QString logo = lumra::logoPicturePath();
    const QString splash = lumra::splashPicturePath();
    QTest::newRow("logo, corner") << logo << QSize(207, 124) << QPoint(2, 2)
                                  << QColor(255, 255, 255);
    QTest::newRow("logo, far corner")
        << logo << QSize(207, 124) << QPoint(204, 121) << QColor(255, 255, 255);
    QTest::newRow("logo, book cover")
        << logo << QSize(207, 124) << QPoint(48, 70) << QColor(36, 84, 148);
    QTest::newRow("logo, flame") << logo << QSize(207, 124) << QPoint(103, 45)
                                 << QColor(225, 96, 12);
    QTest::newRow("splash, corner")
        << splash << QSize(312, 364) << QPoint(2, 2) << QColor(255, 255, 255);
    QTest::newRow("splash, far corner")
        << splash << QSize(312, 364) << QPoint(309, 361) << QColor(255, 255, 255);
    QTest::newRow("splash, dove's body")
        << splash << QSize(312, 364) << QPoint(139, 225) << QColor(244, 196, 34);
    QTest::newRow("splash, dove's wing")
        << splash << QSize(312, 364) << QPoint(159, 165) << QColor(254, 227, 98);
    QTest::newRow("splash, name") << splash << QSize(312, 364) << QPoint(156, 330)
                                  << QColor(33, 59, 118);
}

// The pictures are reachable from the resources and decode to their design
// sizes; the colours are tolerant so the pictures may be redrawn a little.
void TestJpeg::shippedPictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(QPoint, point);
    QFETCH(QColor, colour);

    // Tested apart from decoding, so that a missing resource is not mistaken for a decoding
    // failure.
    QVERIFY(QFile::exists(path));
    const QImage image = lumra::loadJpeg(path);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), size);
    QCOMPARE(image.format(), QImage::Format_RGB888);
    const QColor actual = image.pixelColor(point);
    QVERIFY2(near(actual, colour, 40), colourText(actual).constData());
}

void TestJpeg::colourModels_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("YCbCr") << smallPicture() << QSize(16, 16) << QColor(200, 60, 30);
    QTest::newRow("RGB without transform")
        << encode(colours(JCS_RGB, JCS_RGB), samples({40, 160, 220})) << QSize(16, 16)
        << QColor(40, 160, 220);
    QTest::newRow("grey") << encode(colours(JCS_GRAYSCALE, JCS_GRAYSCALE), samples({90}))
                          << QSize(16, 16) << QColor(90, 90, 90);
    // Adobe's convention stores inverted inks: magenta 200, yellow 255.
    const QByteArray inks = samples({255, 55, 0, 255});
    // The inks are 255 minus the samples: 0, 200, 255 and black 0. Without black, each colour
    // channel is 255 minus its ink, which gives (255, 55, 0).
    QTest::newRow("CMYK") << encode(colours(JCS_CMYK, JCS_CMYK), inks) << QSize(16, 16)
                          << QColor(255, 55, 0);
    // Without Adobe's marker the samples are the inks themselves.
    Encoding plainCmyk = colours(JCS_CMYK, JCS_CMYK);
    plainCmyk.adobeMarker = false;
    QTest::newRow("CMYK without Adobe marker")
        << encode(plainCmyk, samples({0, 200, 255, 0})) << QSize(16, 16) << QColor(255, 55, 0);
    // libjpeg converts the same CMYK samples to YCCK while encoding, so the decoder has one more
    // transform to undo.
    QTest::newRow("YCCK") << encode(colours(JCS_CMYK, JCS_YCCK), inks) << QSize(16, 16)
                          << QColor(255, 55, 0);
    // One DC scan and 63 AC scans. This many must still be accepted.
    QTest::newRow("progressive, 64 scans")
        << encode(manyScans(0), samples({170})) << QSize(16, 16) << QColor(170, 170, 170);
    // 8192 is the largest side accepted; badInput_data has the rows for 8193.
    QTest::newRow("8192 wide") << encode(sized(8192, 1), samples({10, 100, 200})) << QSize(8192, 1)
                               << QColor(10, 100, 200);
    QTest::newRow("8192 high") << encode(sized(1, 8192), samples({10, 100, 200})) << QSize(1, 8192)
                               << QColor(10, 100, 200);
    // Neither side is a multiple of the 8-pixel block, so the encoder pads the picture, and the
    // padding must not show in the size.
    QTest::newRow("odd size") << encode(sized(13, 7), samples({250, 250, 0})) << QSize(13, 7)
                              << QColor(250, 250, 0);
}

void TestJpeg::colourModels()
{
    QFETCH(QByteArray, data);
    QFETCH(QSize, size);
    QFETCH(QColor, colour);

    const QImage image = lumra::decodeJpeg(data);
    // A null image has size 0 x 0, so a failed decode stops here before any pixel is read.
    QCOMPARE(image.size(), size);
    QCOMPARE(image.format(), QImage::Format_RGB888);
    // The first, middle and last pixel. For 8192 x 1 they are (0, 0), (4096, 0) and (8191, 0).
    for (const QPoint point : {QPoint(0, 0), QPoint(size.width() / 2, size.height() / 2),
                               QPoint(size.width() - 1, size.height() - 1)}) {
        const QColor actual = image.pixelColor(point);
        QVERIFY2(near(actual, colour, 6), colourText(actual).constData());
    }
}

void TestJpeg::badInput_data()
{
    QTest::addColumn<QByteArray>("data");

    const QByteArray good = smallPicture();
    // If the undamaged picture did not decode, the rows derived from it would be refused for the
    // wrong reason.
    QVERIFY(!lumra::decodeJpeg(good).isNull());
    QVERIFY(scanStart(good) > 0);
    const QByteArray logo = [] {
        QFile file(lumra::logoPicturePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QVERIFY(!logo.isEmpty());

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("start marker only") << QByteArray("\xFF\xD8", 2);
    QTest::newRow("random bytes") << randomBytes(20030301, 4096);
    QTest::newRow("random bytes after a start marker")
        << QByteArray("\xFF\xD8", 2) + randomBytes(7, 4096);
    QTest::newRow("header without scan") << good.left(scanStart(good));
    // The scan header takes 14 bytes, so 6 bytes of coded data remain.
    QTest::newRow("cut inside the scan") << good.left(scanStart(good) + 20);
    // libjpeg would fill the missing part with grey; such a picture is refused.
    QTest::newRow("logo cut in half") << logo.left(logo.size() / 2);
    QTest::newRow("logo without its end marker") << logo.left(logo.size() - 2);
    // The 14 bytes kept are the marker (2), length (2), component count (1), three components (6)
    // and closing parameters (3). The noise thus starts at the first coded byte, behind intact
    // headers.
    QTest::newRow("scan data overwritten") << good.left(scanStart(good) + 14) +
                                                  randomBytes(3, int(good.size())) +
                                                  QByteArray("\xFF\xD9", 2);
    // As RGB888 this would take 60000 x 60000 x 3 = 10,800,000,000 bytes, claimed by a file of a
    // 16 x 16 picture.
    QTest::newRow("60000 x 60000") << withFrameSize(good, 60000, 60000);
    // The largest value the two-byte size fields can hold.
    QTest::newRow("65535 x 65535") << withFrameSize(good, 65535, 65535);
    QTest::newRow("65535 x 65535, cut after the header")
        << withFrameSize(good, 65535, 65535).left(scanStart(good));
    QTest::newRow("8193 wide") << encode(sized(8193, 1), samples({1, 2, 3}));
    QTest::newRow("8193 high") << encode(sized(1, 8193), samples({1, 2, 3}));
    QTest::newRow("no width") << withFrameSize(good, 0, 16);
    QTest::newRow("no height") << withFrameSize(good, 16, 0);
    // 1 + 63 x 5 = 316 scans, in a picture of only 16 x 16.
    QTest::newRow("too many scans") << encode(manyScans(4), samples({170}));
    QTest::newRow("PNG signature") << QByteArray("\x89PNG\r\n\x1A\n", 8) + randomBytes(9, 64);
}

// Each bad input gives a null image, from memory and from a file alike.
void TestJpeg::badInput()
{
    QFETCH(QByteArray, data);

    QVERIFY(lumra::decodeJpeg(data).isNull());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("bad.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
    // Closing writes out buffered data before loadJpeg opens the path by itself.
    file.close();
    QVERIFY(lumra::loadJpeg(path).isNull());
}

void TestJpeg::oversizedFile()
{
    // A sound picture padded past 64 MiB: refused by size, not read.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("huge.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray good = smallPicture();
    QCOMPARE(file.write(good), good.size());
    QVERIFY(file.resize(64LL * 1024 * 1024 + 1)); // sparse: costs no disk
    file.close();
    QVERIFY(lumra::loadJpeg(path).isNull());

    // ReadWrite keeps the contents, whereas WriteOnly alone would truncate the file and lose the
    // picture at its start.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.resize(64LL * 1024 * 1024)); // at the cap the trailing zeros are ignored
    file.close();
    QCOMPARE(lumra::loadJpeg(path).size(), QSize(16, 16));
}

void TestJpeg::missingFile_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("no such file") << QStringLiteral("missing.jpg");
    QTest::newRow("no such resource") << QStringLiteral(":/pictures/missing.jpg");
    QTest::newRow("a folder") << QString();
}

void TestJpeg::missingFile()
{
    QFETCH(QString, name);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Resource paths are used as they are. Other names go into the new, empty folder, and an empty
    // name gives the path of the folder itself.
    const QString path = name.startsWith(u':') ? name : dir.filePath(name);
    QVERIFY(lumra::loadJpeg(path).isNull());
}

// QImage needs no window system, so a QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestJpeg)
#include "tst_jpeg.moc"
