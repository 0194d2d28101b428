#pragma once
// Helpers for the exercise-flow window tests: a window with a text loaded, scripts that run
// one step per pass of a waiting loop, and a whole attempt from "Schreiben" to "Prüfen".
#include "testsupport/Harness.h"

#include "flow/Amounts.h"
#include "kit/MediaPlayer.h"

#include <QFileInfo>
#include <QFont>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace merk::flow::flowtest {

using harness::Later;
using harness::Text;
using harness::Type;
using harness::When;

using harness::kHelp2;
using harness::kHelp3;
using harness::kHelp4;
using harness::kHelp5;
using harness::kHelp6;
using harness::kHelp9;
using harness::kHelp99;

// Seed of the random digits in these tests; its first digits are 7, 4, 2, so an amount
// that used no digit, or the wrong one, shows.
constexpr std::uint32_t kDigitSeed = 20261217;

inline const QString kMatch = "Anzahl der Zeichen stimmt.";
inline const QString kShow = "Schreiben";
inline const QString kCheck = QString::fromUtf8("Prüfen");
inline const QString kNext = "Fortsetzen";
inline const QString kStart = QString::fromUtf8("Übung starten");

// Writes the exercise text (UTF-8 source, stored as Windows-1252), starts the window and
// clicks "Text laden".
inline std::unique_ptr<TMerkflunderF> StartWithText(const harness::WorkFolder& folder,
                                                    const QString& text) {
    folder.writeText("Merkflunder.txt", text);
    auto w = harness::StartWindow();
    QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);
    return w;
}

// Switches the cues on, with the demo sound files in sub/.
inline void SoundOn(const harness::WorkFolder& folder, TMerkflunderF* w) {
    folder.copyDemoMedia();
    w->wwwLClick();
}

// The file name of the last cue requested, and the number of cues requested.
inline QString LastCue(const TMerkflunderF& w) {
    return QFileInfo(QString::fromStdString(w.TonMP->lastFileName())).fileName();
}
inline int CueCount(const TMerkflunderF& w) {
    return w.TonMP->playRequests();
}

inline void Click(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

inline bool IsBold(const QWidget* label) {
    return label->font().bold();
}

// Runs the steps one after the other, each from its own dispatch of the event loop, so that a
// waiting loop makes at least one pass between two steps and brings its label up to date.
inline void Steps(std::vector<std::function<void()>> steps, std::size_t from = 0) {
    if (from >= steps.size()) return;
    Later([steps = std::move(steps), from]() mutable {
        steps[from]();
        Steps(std::move(steps), from + 1);
    });
}

// Clicks "Schreiben" and, inside the writing phase that starts, types input (after clearing a
// kept input with Backspace) and clicks "Prüfen" once the lengths match. Returns when the
// writing loop has ended, that is after the check.
inline void WriteAndCheck(TMerkflunderF* w, const QString& input) {
    Later([w, input] {
        if (!w->InOutM->textCursor().selectedText().isEmpty())
            QTest::keyClick(w->InOutM, Qt::Key_Backspace);
        Type(w->InOutM, input);
        When([w] { return w->WorkBB->isEnabled(); }, [w] { Click(w->WorkBB); });
    });
    Click(w->WorkBB);
}

// From StateReady: shows the fragment, then writes and checks it.
inline void ShowWriteAndCheck(TMerkflunderF* w, const QString& input) {
    Click(w->WorkBB);
    WriteAndCheck(w, input);
}

} // namespace merk::flow::flowtest
