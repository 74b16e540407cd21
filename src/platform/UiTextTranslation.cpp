/*
 * Wraps Qt's translation lookup as the core's UiTranslator callbacks, either through the
 * application's installed translators or one given translator, and uses them to show core texts
 * and undo captions in the interface language.
 */
#include "platform/UiTextTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace mivaro {

UiTranslator ApplicationTranslation() {
    return [](const char* context, const char* source) {
        return QCoreApplication::translate(context, source).toStdString();
    };
}

UiTranslator TranslationBy(const QTranslator& translator) {
    return [&translator](const char* context, const char* source) {
        const QString translated = translator.translate(context, source);
        // An empty translation means the translator lacks the text, so the source text is shown
        // instead.
        return translated.isEmpty() ? std::string(source) : translated.toStdString();
    };
}

QString Localized(const UiText& text) {
    return QString::fromStdString(text.render(ApplicationTranslation()));
}

QString LocalizedCaption(const std::string& caption) {
    return QCoreApplication::translate(UndoCaptionContext, caption.c_str());
}

} // namespace mivaro
