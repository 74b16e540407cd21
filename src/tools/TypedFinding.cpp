/*
 * A label that shows the first diagnosis finding for the entry a design page would add, recomputed
 * through the entry callback whenever a watched edit changes or a followed notifier fires. The
 * constructor moves the box into a new column widget with the label below it, keeping the box's
 * accessible name and its place in the Tab order. refresh clears and hides the label when there is
 * no finding, and otherwise colours the text by the finding's level.
 */
#include "tools/TypedFinding.h"

#include "diagnosis/EntryDiagnosis.h"
#include "document/Document.h"
#include "platform/UiTextTranslation.h"

#include <QLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace mivaro {

TypedFinding::TypedFinding(QWidget& box, const Document& document, std::function<DrawEntry()> entry,
                           std::initializer_list<QLineEdit*> watched)
    : document_(document), entry_(std::move(entry)) {
    setObjectName(box.objectName() + QStringLiteral("Finding"));
    setWordWrap(true);
    QWidget* parent = box.parentWidget();
    // Away from its label's parent the box would lose the name its label gives it.
    if (parent && box.accessibleName().isEmpty())
        for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == &box)
                box.setAccessibleName(label->text());
    if (QLayout* layout = parent ? parent->layout() : nullptr) {
        // Moving the box to the column puts it last in the Tab order; it goes back to its place.
        QWidget* before = box.previousInFocusChain();
        auto* column = new QWidget(parent);
        auto* stack = new QVBoxLayout(column);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(1);
        // replaceWidget hands back the layout item that held the box, now unused, so it is
        // deleted; the box itself moves into the column through addWidget.
        delete layout->replaceWidget(&box, column);
        stack->addWidget(&box);
        stack->addWidget(this);
        // Puts the box straight after the widget that preceded it before the move.
        QWidget::setTabOrder(before, &box);
    }
    for (QLineEdit* edit : watched)
        connect(edit, &QLineEdit::textChanged, this, &TypedFinding::refresh);
    refresh();
}

void TypedFinding::follow(ChangeNotifier& rules) {
    followed_.push_back(rules.subscribe([this] { refresh(); }));
}

void TypedFinding::refresh() {
    const DrawEntry entry = entry_();
    // Nothing typed yet (or no figure chosen) is nothing to judge.
    const EntryDiagnosis diagnosis =
        entry.expression.empty() ? EntryDiagnosis{}
                                 : DiagnoseEntryText(document_, entry, document_.record.size() + 1);
    if (diagnosis.findings.empty()) {
        clear();
        hide();
        return;
    }
    const Finding& first = diagnosis.findings.front();
    // Errors show red, warnings orange, and any other level grey.
    const QString colour = first.level == DiagnosisLevel::Error     ? QStringLiteral("#c00000")
                           : first.level == DiagnosisLevel::Warning ? QStringLiteral("#a05000")
                                                                    : QStringLiteral("#606060");
    setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(colour));
    QString text = Localized(first.text);
    if (first.suggestion)
        text += tr("（可改为 %1）").arg(QString::fromStdString(*first.suggestion));
    setText(text);
    show();
}

} // namespace mivaro
