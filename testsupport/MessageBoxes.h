#pragma once
// Answering the program's own message boxes in window tests, through their buttons.
#include "testsupport/Harness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

namespace harness {

// When the next modal message box opens, stores its text in shown and clicks its button with
// the given text (its only button when none is given). The box runs its own event loop, so the
// answer comes from there.
inline void AnswerMessageBox(QString* shown, const QString& button = {}) {
    When([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
         [shown, button] {
             auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
             if (shown) *shown = box->text();
             for (QAbstractButton* b : box->buttons())
                 if (button.isEmpty() || b->text() == button) {
                     QTest::mouseClick(b, Qt::LeftButton);
                     return;
                 }
         });
}

} // namespace harness
