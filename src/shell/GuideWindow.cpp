#include "shell/GuideWindow.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace mivaro {

GuideWindow::GuideWindow(QWidget* owner) : QDialog(owner), browser_(new QTextBrowser(this)) {
    setWindowTitle(tr("使用指南"));
    setObjectName(QStringLiteral("guideWindow"));
    browser_->setAccessibleName(windowTitle());
    // Links out of the guide (a web page) go to the desktop; those within it stay here.
    browser_->setOpenExternalLinks(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("关闭"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addWidget(buttons);
    resize(760, 560);
}

void GuideWindow::showPage(const QString& page) {
    browser_->setSource(QUrl::fromLocalFile(page));
    show();
    raise();
    activateWindow();
}

GuideLaunch ProgramGuideLaunch(const QString& program) {
    return [program](const QString& page, std::function<void()> failed) {
        auto* process = new QProcess(QCoreApplication::instance());
        // Nothing to read: an opener that asks (mimeopen, xdg-mime's helpers) must not wait
        // for an answer on a pipe that never ends.
        process->setStandardInputFile(QProcess::nullDevice());
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        // A browser that xdg-open runs in the foreground keeps it running as long as the guide
        // is open: the process lives until it ends, however late, and is then deleted.
        QObject::connect(process, &QProcess::finished, process,
                         [process, failed](int exitCode, QProcess::ExitStatus status) {
                             if (status != QProcess::NormalExit || exitCode != 0)
                                 failed();
                             process->deleteLater();
                         });
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, failed](QProcess::ProcessError error) {
                             if (error != QProcess::FailedToStart)
                                 return;
                             failed();
                             process->deleteLater();
                         });
        process->start(program, {page});
    };
}

GuideLaunch DesktopGuideLaunch() {
    return [](const QString& page, std::function<void()> failed) {
        const QString platform = QGuiApplication::platformName();
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (!opener.isEmpty() &&
            (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))) {
            ProgramGuideLaunch(opener)(page, std::move(failed));
            return;
        }
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
            failed();
    };
}

} // namespace mivaro
