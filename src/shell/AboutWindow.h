#pragma once

#include <QDialog>

namespace mivaro {

// "关于": the program's name, version and picture, closed with "关闭".
class AboutWindow final : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* owner = nullptr);
};

} // namespace mivaro
