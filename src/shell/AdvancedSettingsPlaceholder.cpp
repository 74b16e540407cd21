/*
 * Builds an empty dialog whose OK and Cancel buttons end it with accept or reject. The stretch
 * keeps the buttons at the bottom.
 */
#include "shell/AdvancedSettingsPlaceholder.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace mivaro {

AdvancedSettingsPlaceholder::AdvancedSettingsPlaceholder(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("高级设置"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(buttons);
    resize(360, 240);
}

} // namespace mivaro
