#pragma once

#include <QImage>
#include <optional>
#include <vector>

namespace merk::kit {

// JPEG reading through libjpeg, from a file already read into memory. Neither function prints
// or exits on bad data; both refuse pictures larger than kJpegMaxPixels.

inline constexpr long long kJpegMaxPixels = 64LL * 1024 * 1024;
// libjpeg's working memory beyond the picture itself; a progressive picture that needs more
// is not decoded.
inline constexpr long kJpegMaxWorkBytes = 128L * 1024 * 1024;

struct JpegHeader {
    int width = 0;
    int height = 0;
    int colorSpace = 0; // libjpeg's J_COLOR_SPACE of the stored data
};

std::optional<JpegHeader> readJpegHeader(const std::vector<unsigned char>& data);

// The whole picture as RGBX, or a null image when it cannot be decoded. Data cut short decode
// with grey fill where they end. CMYK and YCCK pictures are converted to RGB.
QImage decodeJpeg(const std::vector<unsigned char>& data);

} // namespace merk::kit
