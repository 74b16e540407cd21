#pragma once

#include <QImage>
#include <QLabel>
#include <string>

namespace mivaro {

// A picture box: shows a picture file scaled down to fit, keeping its proportions. A file that
// is no readable picture leaves the box empty.
class PicturePreview final : public QLabel {
    Q_OBJECT
public:
    explicit PicturePreview(QWidget* parent = nullptr);

    // Shows `path`; an empty path clears the box.
    void showFile(const std::string& path);
    const std::string& file() const { return file_; }
    // Whether a picture is shown.
    bool hasPicture() const { return !picture_.isNull(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    std::string file_;
    QImage picture_;
};

} // namespace mivaro
