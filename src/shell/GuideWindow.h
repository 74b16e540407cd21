#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QTextBrowser;

namespace mivaro {

// The user guide in a window of the program's own, for when no browser shows it: Qt's text
// browser reads the guide's HTML and follows its links within the guide. Not modal, so the guide
// stays open beside the work.
class GuideWindow final : public QDialog {
    Q_OBJECT
public:
    explicit GuideWindow(QWidget* owner = nullptr);

    void showPage(const QString& page);
    QTextBrowser& browser() { return *browser_; }

private:
    QTextBrowser* browser_;
};

// Hands `page` to the desktop's browser and calls `failed` when that does not work, at once or
// when the opener ends with an error later.
using GuideLaunch = std::function<void(const QString& page, std::function<void()> failed)>;

// On a desktop: `xdg-open`, whose exit code says whether a browser took the page (with no
// browser, xdg-open ends with an error and Qt's own opener would not notice). Without xdg-open,
// or on a platform without a desktop (offscreen), QDesktopServices.
GuideLaunch DesktopGuideLaunch();
// `program page` in a process of its own; `failed` when it cannot start or ends with an error.
GuideLaunch ProgramGuideLaunch(const QString& program);

} // namespace mivaro
