/*
 * Lays out the about dialog: the program picture from the Qt resource on the left, a rich-text
 * label with the name, version and description on the right, and a default "关闭" button below that
 * accepts the dialog.
 */
#include "shell/AboutWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivaro {

AboutWindow::AboutWindow(QWidget* owner) : QDialog(owner) {
    setWindowTitle(tr("关于 Mivaro"));

    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap(QStringLiteral(":/mivaro/mivaro.png")));
    picture->setAlignment(Qt::AlignTop);

    auto* text = new QLabel(this);
    text->setTextFormat(Qt::RichText);
    // %1 takes MIVARO_VERSION, which QStringLiteral needs to be a string literal macro given at
    // build time.
    text->setText(tr("<h2>Mivaro</h2>"
                     "<p>版本 %1</p>"
                     "<p>函数绘图与坐标作图：在坐标平面上绘制函数、参数方程、"
                     "几何图形、图片和文字。</p>")
                      .arg(QStringLiteral(MIVARO_VERSION)));
    text->setWordWrap(true);

    auto* close = new QPushButton(tr("关闭"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* content = new QHBoxLayout;
    content->addWidget(picture);
    content->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(content);
    layout->addLayout(buttons);
    // With the width fixed, the word-wrapped text grows in height instead.
    setFixedWidth(420);
}

} // namespace mivaro
