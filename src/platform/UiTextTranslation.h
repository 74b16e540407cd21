// The core's texts for the user in the interface's language.
#pragma once

#include "document/UiText.h"

#include <QString>

class QTranslator;

namespace mivaro {

// The context of undo step captions (DocumentChange::caption()).
inline constexpr const char* UndoCaptionContext = "UndoCaption";

// Looks texts up through the translators installed in the application.
UiTranslator ApplicationTranslation();
// Looks texts up in `translator` alone, for a program without an application object; the
// translator must outlive the function.
UiTranslator TranslationBy(const QTranslator& translator);

// `text` translated by the installed translators, its values in place.
QString Localized(const UiText& text);
// An undo step's caption, translated.
QString LocalizedCaption(const std::string& caption);

} // namespace mivaro
