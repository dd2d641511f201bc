#include "platform/JpegImage.h"

#include "platform/BoundedRead.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

static_assert(BITS_IN_JSAMPLE == 8, "rows are copied into 8-bit image lines");

namespace lumra {

namespace {

constexpr JDIMENSION maxSide = 8192;
// Hostile progressive files can carry thousands of tiny scans and keep the
// decoder busy for minutes; real pictures use about ten.
constexpr int maxScans = 256;
// Bounds the whole-picture buffers that libjpeg keeps for progressive files.
constexpr long maxDecoderMemory = 512L * 1024 * 1024;
// Larger files are no pictures of ours; do not read them into memory.
constexpr qint64 maxFileSize = 64LL * 1024 * 1024;

struct ErrorManager {
    jpeg_error_mgr pub; // first member: libjpeg hands back a pointer to it
    std::jmp_buf jump;
};

[[noreturn]] void errorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// libjpeg turns damaged or missing data into warnings and grey blocks; such a
// picture is refused as a whole, so a truncated file gives a null image.
void emitMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        errorExit(cinfo);
}

void outputMessage(j_common_ptr) {}

void progressMonitor(j_common_ptr cinfo)
{
    if (cinfo->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > maxScans)
        errorExit(cinfo);
}

struct Decoder {
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    jpeg_progress_mgr progress{};
};

void cmykToRgb(const JSAMPLE* in, uchar* out, JDIMENSION width, bool adobe)
{
    for (JDIMENSION x = 0; x < width; ++x, in += 4, out += 3) {
        // Adobe writers store the inks inverted: 255 means no ink.
        const int k = adobe ? in[3] : 255 - in[3];
        for (int c = 0; c < 3; ++c)
            out[c] = uchar(adobe ? in[c] * k / 255 : k - in[c] * k / 255);
    }
}

// Between setjmp() and a longjmp() out of libjpeg this function holds no object
// with a destructor and changes none of its own locals that are read afterwards;
// everything libjpeg touches lives in the caller's Decoder.
bool decodeInto(Decoder* d, const uchar* data, unsigned long size, QImage* out)
{
    j_decompress_ptr cinfo = &d->cinfo;
    cinfo->err = jpeg_std_error(&d->err.pub);
    d->err.pub.error_exit = errorExit;
    d->err.pub.emit_message = emitMessage;
    d->err.pub.output_message = outputMessage;
    if (setjmp(d->err.jump)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    cinfo->mem->max_memory_to_use = maxDecoderMemory;
    d->progress.progress_monitor = progressMonitor;
    cinfo->progress = &d->progress;
    jpeg_mem_src(cinfo, data, size);
    jpeg_read_header(cinfo, TRUE);

    if (cinfo->image_width == 0 || cinfo->image_height == 0 || cinfo->image_width > maxSide ||
        cinfo->image_height > maxSide) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    int components = 3;
    switch (cinfo->jpeg_color_space) {
    case JCS_GRAYSCALE:
        cinfo->out_color_space = JCS_GRAYSCALE;
        components = 1;
        break;
    case JCS_RGB:
    case JCS_YCbCr:
        cinfo->out_color_space = JCS_RGB;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        cinfo->out_color_space = JCS_CMYK;
        components = 4;
        break;
    default:
        jpeg_destroy_decompress(cinfo);
        return false;
    }

    jpeg_start_decompress(cinfo);
    if (cinfo->output_components != components) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    *out = QImage(int(cinfo->output_width), int(cinfo->output_height),
                  components == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    if (out->isNull()) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    // Freed by libjpeg together with the decoder, also after a longjmp.
    JSAMPARRAY cmykRow = components == 4
                             ? (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo),
                                                           JPOOL_IMAGE, cinfo->output_width * 4, 1)
                             : nullptr;
    while (cinfo->output_scanline < cinfo->output_height) {
        uchar* line = out->scanLine(int(cinfo->output_scanline));
        JSAMPROW row = cmykRow ? cmykRow[0] : line;
        // The memory source never suspends, so no row means the decoder is stuck.
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1) {
            jpeg_destroy_decompress(cinfo);
            return false;
        }
        if (cmykRow)
            cmykToRgb(cmykRow[0], line, cinfo->output_width, cinfo->saw_Adobe_marker);
    }
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    return true;
}

} // namespace

QImage decodeJpeg(const QByteArray& data)
{
    if (data.isEmpty())
        return {};
    Decoder decoder;
    QImage image;
    if (!decodeInto(&decoder, reinterpret_cast<const uchar*>(data.constData()),
                    static_cast<unsigned long>(data.size()), &image))
        return {};
    if (image.format() != QImage::Format_RGB888)
        image.convertTo(QImage::Format_RGB888);
    return image;
}

QImage loadJpeg(const QString& path)
{
    QFile file(path);
    QByteArray data;
    if (!file.open(QIODevice::ReadOnly) || !readAtMost(file, maxFileSize, &data))
        return {};
    return decodeJpeg(data);
}

} // namespace lumra
