#include "kit/Jpeg.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>

namespace merk::kit {

namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void jumpOnError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings (corrupt or missing data) are counted by libjpeg; nothing is printed.
void countWarning(j_common_ptr cinfo, int level) {
    if (level < 0) ++cinfo->err->num_warnings;
}

void printNothing(j_common_ptr) {}

void quietErrors(ErrorManager& errors) {
    jpeg_std_error(&errors.pub);
    errors.pub.error_exit = jumpOnError;
    errors.pub.emit_message = countWarning;
    errors.pub.output_message = printNothing;
}

bool sizeAllowed(const jpeg_decompress_struct& cinfo) {
    return cinfo.image_width > 0 && cinfo.image_height > 0 &&
           static_cast<long long>(cinfo.image_width) * cinfo.image_height <= kJpegMaxPixels;
}

// Adobe's CMYK JPEGs store the inks inverted; others store them as they are.
void cmykToRgbx(QImage& image, bool inverted) {
    for (int y = 0; y < image.height(); ++y) {
        uchar* p = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x, p += 4) {
            int c = p[0], m = p[1], ye = p[2], k = p[3];
            if (!inverted) c = 255 - c, m = 255 - m, ye = 255 - ye, k = 255 - k;
            p[0] = static_cast<uchar>(c * k / 255);
            p[1] = static_cast<uchar>(m * k / 255);
            p[2] = static_cast<uchar>(ye * k / 255);
            p[3] = 255;
        }
    }
}

// Reads the scanlines into `image`, which must be allocated to the output size.
// Only plain data live in this frame, so a longjmp from libjpeg skips no destructor.
void decodeInto(jpeg_decompress_struct& cinfo, QImage& image) {
    // Progressive pictures keep every coefficient in memory until the end; without a cap a
    // file of a few hundred bytes that claims 8192 x 8192 CMYK pixels would take 512 MB here.
    cinfo.mem->max_memory_to_use = kJpegMaxWorkBytes;
    bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBX;
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    if (cmyk) cmykToRgbx(image, cinfo.saw_Adobe_marker);
}

} // namespace

std::optional<JpegHeader> readJpegHeader(const std::vector<unsigned char>& data) {
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    quietErrors(errors);
    cinfo.err = &errors.pub;
    jpeg_create_decompress(&cinfo);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return std::nullopt;
    }
    jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
    bool ok = jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK && sizeAllowed(cinfo);
    JpegHeader header{static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height),
                      cinfo.jpeg_color_space};
    jpeg_destroy_decompress(&cinfo);
    if (!ok) return std::nullopt;
    return header;
}

QImage decodeJpeg(const std::vector<unsigned char>& data) {
    auto header = readJpegHeader(data);
    if (!header) return {};
    QImage image(header->width, header->height, QImage::Format_RGBX8888);
    if (image.isNull()) return {};

    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    quietErrors(errors);
    cinfo.err = &errors.pub;
    jpeg_create_decompress(&cinfo);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    decodeInto(cinfo, image);
    jpeg_destroy_decompress(&cinfo);
    return image;
}

} // namespace merk::kit
