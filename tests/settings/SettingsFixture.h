#pragma once

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "platform/WindowContext.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedModalHost.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace mivaro::testing {

// A document with the built-in defaults, scripted dialogs and modal windows, and the context
// the settings windows are made with.
class SettingsTest : public ::testing::Test {
protected:
    // Replaces the text of `box` as the user would, one key at a time.
    static void Type(QWidget* box, const QString& text) {
        ASSERT_NE(box, nullptr);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        // QTest types ASCII only; other text arrives as one key event carrying it, as from an
        // input method.
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 128;
        if (ascii) {
            QTest::keyClicks(box, text);
            return;
        }
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(box, &press);
    }

    Document document = DefaultDocument();
    ApplicationState state;
    ScriptedDialogs dialogs;
    ScriptedModalHost modal;
    WindowContext context{document, state, dialogs, modal};
};

} // namespace mivaro::testing
