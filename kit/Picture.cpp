#include "kit/Picture.h"

#include "base/RegularFile.h"
#include "kit/Jpeg.h"
#include "kit/Log.h"

#include <QPainter>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace merk::kit {

namespace fs = std::filesystem;

namespace {

// Larger files are not read at all, so that a wrong file cannot fill the memory.
constexpr std::size_t kMaxFileSize = 64 * 1024 * 1024;

bool hasJpegExtension(const fs::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".jpg" || ext == ".jpeg";
}

// Reads the file as it was when opened. Anything but a regular file is refused without
// waiting (a FIFO under the name would otherwise hold the start-up for good).
bool readWholeFile(const fs::path& path, std::vector<unsigned char>& data) {
    std::uint64_t size = 0;
    const int fd = base::OpenRegularFile(path.string(), &size);
    if (fd < 0) return false;
    bool ok = size <= kMaxFileSize;
    if (ok) data.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (ok && done < data.size()) {
        const ssize_t n = ::read(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return ok;
}

} // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);
}

bool TImage::loadFromFile(const std::string& path) {
    clear();
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    const fs::path file(native);
    if (!hasJpegExtension(file) || !readWholeFile(file, data_)) {
        qCDebug(lcMerkflunder) << "no picture read from" << QString::fromStdString(path);
        clear();
        return false;
    }
    auto header = readJpegHeader(data_);
    if (!header) {
        clear();
        return false;
    }
    pictureSize_ = QSize(header->width, header->height);
    colorSpace_ = header->colorSpace;
    return true;
}

void TImage::clear() {
    data_.clear();
    data_.shrink_to_fit();
    pictureSize_ = QSize();
    colorSpace_ = 0;
    image_ = QImage();
    decodeFailed_ = false;
    decodeAttempts_ = 0;
    update();
}

// Decodes once. A failure leaves the area empty for good, so a damaged picture costs one try.
void TImage::decode() {
    ++decodeAttempts_;
    image_ = decodeJpeg(data_);
    decodeFailed_ = image_.isNull();
    if (decodeFailed_) qCWarning(lcMerkflunder) << "picture could not be decoded; it stays hidden";
    data_.clear();
    data_.shrink_to_fit();
}

void TImage::paintEvent(QPaintEvent*) {
    if (!hasPicture() || decodeFailed_) return;
    if (image_.isNull()) decode();
    if (image_.isNull()) return;
    QPainter painter(this);
    if (zoom_ == 1.0) {
        painter.drawImage(QPoint(0, 0), image_);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, image_.width() * zoom_, image_.height() * zoom_), image_);
}

void TImage::setZoom(double factor) {
    if (zoom_ == factor) return;
    zoom_ = factor;
    update();
}

} // namespace merk::kit
