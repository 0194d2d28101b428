// Any bytes as the record picture: the header read and the decoding must not crash, hang or
// take unbounded memory, and a picture that decodes has the size its header gave.
#include "kit/Jpeg.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace merk;
    const std::vector<unsigned char> bytes(data, data + size);
    const auto header = kit::readJpegHeader(bytes);
    const QImage image = kit::decodeJpeg(bytes);
    if (!header && !image.isNull()) std::abort();
    if (!image.isNull() && (image.width() != header->width || image.height() != header->height))
        std::abort();
    return 0;
}
