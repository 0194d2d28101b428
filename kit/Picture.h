#pragma once

#include <QImage>
#include <QWidget>
#include <string>
#include <vector>

namespace merk::kit {

// Shows a picture at its natural size from its top left corner, clipped to the widget. Loading
// reads the file and its header only; the picture is decoded when it is first painted. Where
// there is no picture nothing is painted, so the parent's colour shows.
class TImage : public QWidget {
    Q_OBJECT

  public:
    explicit TImage(QWidget* parent = nullptr);

    // Picks the decoder by the extension (".jpg" or ".jpeg", any case); '\' counts as a folder
    // separator. On any failure the picture is empty and false is returned.
    bool loadFromFile(const std::string& path);

    bool hasPicture() const { return !pictureSize_.isEmpty(); }
    QSize pictureSize() const { return pictureSize_; }
    int colorSpace() const { return colorSpace_; }
    bool isDecoded() const { return !image_.isNull(); }
    bool decodeFailed() const { return decodeFailed_; }
    int decodeAttempts() const { return decodeAttempts_; }

    // Draws the picture at factor times its natural size (kit/Zoom.h).
    void setZoom(double factor);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void clear();
    void decode();

    std::vector<unsigned char> data_; // the file, kept until it is decoded
    QSize pictureSize_;
    int colorSpace_ = 0;
    QImage image_;
    bool decodeFailed_ = false;
    int decodeAttempts_ = 0;
    double zoom_ = 1.0;
};

} // namespace merk::kit
