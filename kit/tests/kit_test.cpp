// The class-library layer: code page, memo contract, input filter, Enter rule,
// activation once, and the waiting primitives.
#include "kit/Accessible.h"
#include "kit/BitBtn.h"
#include "kit/Codepage.h"
#include "kit/Events.h"
#include "kit/Form.h"
#include "kit/Memo.h"
#include "testsupport/CaseLabel.h"
#include "testsupport/TestMain.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace merk::kit {

class KitTest : public QObject {
    Q_OBJECT
  private slots:
    void codepageRoundTripsEveryByte() {
        for (int b = 0; b < 256; ++b) {
            const harness::CaseLabel label(QString("byte 0x%1").arg(b, 2, 16, QChar('0')));
            const std::string byte(1, char(b));
            QCOMPARE(FromQt(ToQt(byte)), byte);
        }
        QCOMPARE(ToQt("\x80\x84\x93\xDF\xFC"), QString::fromUtf8("€„“ßü"));
        QVERIFY(!IsWindows1252(QString::fromUtf8("Ω")));
        // Qt text follows the same replacement rule as files: a surrogate pair is one character.
        QCOMPARE(FromQt(QString::fromUtf8("aΩb 😀 10\u202Fkm \u2212 x")),
                 std::string("a_b _ 10\xA0km - x"));
    }

    void memoRunsChangeOnlyForADifferentText() {
        TMemo memo(nullptr);
        int runs = 0;
        std::string seen;
        memo.onChange = [&] {
            ++runs;
            seen = memo.text();
        };
        memo.setText("Hallo");
        QCOMPARE(runs, 1);
        QCOMPARE(seen, std::string("Hallo")); // synchronous: the handler saw the new text
        memo.setText("Hallo");
        QCOMPARE(runs, 1);
        memo.selectAllSilently();
        memo.clearSilently();
        QCOMPARE(runs, 1);
        QCOMPARE(memo.text(), std::string());
        memo.setText("");
        QCOMPARE(runs, 1);
    }

    void memoKeepsNoBreakSpaceAndCountsLines() {
        TMemo memo(nullptr);
        memo.setLines({"a\xA0"
                       "b",
                       "", "c"});
        QCOMPARE(memo.lineCount(), 3);
        QCOMPARE(memo.line(0), std::string("a\xA0"
                                           "b"));
        QCOMPARE(memo.line(1), std::string());
        QCOMPARE(memo.text(), std::string("a\xA0"
                                          "b\r\n\r\nc"));
        memo.setLines({});
        QCOMPARE(memo.lineCount(), 0);
    }

    // A word too long to lay out at word boundaries in reasonable time makes the box wrap
    // anywhere, until a text without one replaces it.
    void memoWrapsAnOverlongWordAnywhereUntilReplaced() {
        TMemo memo(nullptr);
        memo.resize(200, 100);
        const std::string words = "Ein Satz aus kurzen Worten.";
        const std::string word(5000, 'x');
        std::string joined, spaced; // words joined by no-break spaces, and by blanks
        for (int i = 0; i < 2000; ++i) {
            joined += "ab\xA0";
            spaced += "ab ";
        }
        const auto anywhere = [&] {
            return memo.document()->defaultTextOption().wrapMode() == QTextOption::WrapAnywhere;
        };
        // Every layout of the text at word boundaries, while it holds a word of over 4096
        // characters: a 1 MB word laid out so takes minutes (a pasted one, emptied by the
        // input guard, did), so the mode may change only while the shorter text is in.
        int overlongAtWordBoundaries = 0;
        const auto laidOut = [&] {
            const QStringList pieces =
                memo.document()->toPlainText().split(QRegularExpression("[ \n]"));
            const bool overlong = std::any_of(pieces.begin(), pieces.end(),
                                              [](const QString& p) { return p.size() > 4096; });
            if (overlong && !anywhere()) ++overlongAtWordBoundaries;
        };
        QAbstractTextDocumentLayout* layout = memo.document()->documentLayout();
        QObject::connect(layout, &QAbstractTextDocumentLayout::update, laidOut);
        QObject::connect(layout, &QAbstractTextDocumentLayout::updateBlock, laidOut);
        const std::vector<std::pair<std::function<void()>, bool>> steps = {
            {[&] { memo.setText(words); }, false},
            {[&] { memo.setText(std::string(4096, 'x')); }, false},
            {[&] { memo.setText(word); }, true},
            {[&] { memo.appendLine(words); }, true},
            {[&] { memo.setText(words); }, false},
            {[&] { memo.appendLine(word); }, true},
            {[&] { memo.clearSilently(); }, false},
            {[&] { memo.setLines({words, word}); }, true},
            {[&] { memo.setText(joined); }, true},
            {[&] { memo.setText(spaced); }, false},
            {[&] { memo.setLines({words}); }, false},
        };
        for (std::size_t i = 0; i < steps.size(); ++i) {
            steps[i].first();
            QVERIFY2(anywhere() == steps[i].second, qPrintable(QString("step %1").arg(i)));
        }
        auto* pasted = new QMimeData; // the clipboard takes it
        pasted->setText(QString(word.size(), 'y'));
        QGuiApplication::clipboard()->setMimeData(pasted);
        memo.paste();
        QVERIFY(anywhere());
        QCOMPARE(memo.text().size(), words.size() + word.size());
        memo.clearSilently();
        QVERIFY(!anywhere());
        QCOMPARE(overlongAtWordBoundaries, 0);

        TMemo list(nullptr); // a box that does not wrap stays so
        list.setWordWrap(false);
        list.setText(word);
        QCOMPARE(list.lineWrapMode(), QPlainTextEdit::NoWrap);
        QVERIFY(list.document()->defaultTextOption().wrapMode() != QTextOption::WrapAnywhere);
    }

    void memoRefusesWhatWindows1252CannotHold() {
        TMemo memo(nullptr);
        memo.show();
        int runs = 0;
        memo.onChange = [&] { ++runs; };
        QTest::sendKeyEvent(QTest::Click, &memo, Qt::Key_unknown, QString::fromUtf8("Ω"), {});
        QTest::sendKeyEvent(QTest::Click, &memo, Qt::Key_unknown, QString::fromUtf8("ü"), {});
        QCOMPARE(memo.text(), std::string("\xFC"));
        QCOMPARE(runs, 1);
        QGuiApplication::clipboard()->setText(QString::fromUtf8("Ωx"));
        memo.paste();
        QCOMPARE(memo.text(), std::string("\xFC"));
        QGuiApplication::clipboard()->setText("xy");
        memo.paste();
        QCOMPARE(memo.text(), std::string("\xFCxy"));
        QCOMPARE(runs, 2); // a paste is one change
    }

    void typingOverASelectionIsOneChange() {
        TMemo memo(nullptr);
        memo.show();
        memo.setText("abc");
        int runs = 0;
        memo.onChange = [&] { ++runs; };
        memo.selectAll();
        QTest::keyClick(&memo, Qt::Key_X);
        QCOMPARE(memo.text(), std::string("x"));
        QCOMPARE(runs, 1);
    }

    void enterInAnInputMemoNeverBreaksTheLine() {
        TMemo memo(nullptr);
        memo.show();
        int enters = 0;
        memo.onEnter = [&] { ++enters; };
        QTest::keyClicks(&memo, "ab");
        QTest::keyClick(&memo, Qt::Key_Return);
        QTest::keyClick(&memo, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(&memo, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(memo.text(), std::string("ab"));
        QCOMPARE(enters, 2);
        QGuiApplication::clipboard()->setText("\n");
        memo.paste();
        QCOMPARE(memo.text(), std::string("ab"));
    }

    void enterClicksTheFirstEnabledVisibleDefaultButton() {
        TForm form;
        auto* memo = new TMemo(&form);
        auto* load = new TBitBtn(&form, TBitBtn::Kind::Ignore);
        auto* work = new TBitBtn(&form, TBitBtn::Kind::Ok);
        QVERIFY(work->defaultFlag()); // the OK kind brings the flag
        form.setDefaultButtonOrder({load, work});
        memo->onEnter = [&] { form.clickDefaultButton(); };
        QString clicked;
        load->onClick = [&] { clicked += "L"; };
        work->onClick = [&] { clicked += "W"; };
        form.show();
        memo->setFocus();

        load->setDefaultFlag(true);
        QTest::keyClick(memo, Qt::Key_Return);
        QCOMPARE(clicked, QString("L"));
        QVERIFY(load->isDefault() && !work->isDefault()); // heavier frame on Enter's target
        load->setEnabled(false);
        QTest::keyClick(memo, Qt::Key_Return);
        QCOMPARE(clicked, QString("LW"));
        QVERIFY(work->isDefault());
        work->setEnabled(false);
        QTest::keyClick(memo, Qt::Key_Return);
        QCOMPARE(clicked, QString("LW"));
        work->setEnabled(true);
        work->setDefaultFlag(false);
        QTest::keyClick(memo, Qt::Key_Return);
        QCOMPARE(clicked, QString("LW"));
    }

    void enterOnAFocusedButtonClicksThatButton() {
        TForm form;
        auto* end = new TBitBtn(&form, TBitBtn::Kind::Abort);
        int clicks = 0;
        end->onClick = [&] { ++clicks; };
        form.show();
        end->setFocus();
        QTest::keyClick(end, Qt::Key_Return);
        QTest::keyClick(end, Qt::Key_Escape);
        QCOMPARE(clicks, 1);
    }

    // Only plain Enter (main or keypad) clicks a focused button, also while it is drawn as the
    // default button.
    void enterWithAModifierOnAFocusedButtonClicksNothing_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
        QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << 0;
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
        QTest::newRow("Alt+Return") << int(Qt::Key_Return) << int(Qt::AltModifier) << 0;
        QTest::newRow("Shift+keypad Enter")
            << int(Qt::Key_Enter) << int(Qt::ShiftModifier | Qt::KeypadModifier) << 0;
        QTest::newRow("Ctrl+Shift+Return")
            << int(Qt::Key_Return) << int(Qt::ControlModifier | Qt::ShiftModifier) << 0;
    }
    void enterWithAModifierOnAFocusedButtonClicksNothing() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, clicks);
        TForm form;
        auto* load = new TBitBtn(&form, TBitBtn::Kind::Ok);
        auto* other = new TBitBtn(&form, TBitBtn::Kind::Abort);
        form.setDefaultButtonOrder({load});
        int clicked = 0;
        load->onClick = [&] { ++clicked; };
        other->onClick = [&] { ++clicked; };
        form.show();
        load->setFocus();
        QVERIFY(load->isDefault()); // drawn as the button Enter clicks
        QTest::keyClick(load, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicked, clicks);
    }

    // The glyph and the caption stand 4 pixels apart and are centred together; the grabbed
    // button shows the glyph's pixels there and no caption ink in the gap.
    void glyphAndCaptionStandFourPixelsApart() {
        TForm form;
        auto* button = new TBitBtn(&form, TBitBtn::Kind::Ok);
        button->setText("Text laden");
        button->setGeometry(8, 8, 193, 25);
        form.show();
        const TBitBtn::LabelPlaces places = button->labelPlaces();
        QCOMPARE(places.glyph.size(), QSize(18, 18));
        QCOMPARE(places.caption.left() - places.glyph.right() - 1, 4);
        const int left = places.glyph.left() - button->rect().left();
        const int right = button->rect().right() - places.caption.right();
        QVERIFY2(std::abs(left - right) <= 1, qPrintable(QString("%1 vs %2").arg(left).arg(right)));

        const QImage image = button->grab().toImage();
        // The tick's top right pixel (row 2, column 15) is dark green.
        QCOMPARE(image.pixelColor(places.glyph.topLeft() + QPoint(15, 2)), QColor(0, 128, 0));
        const auto dark = [&](int x) {
            for (int y = places.caption.top(); y <= places.caption.bottom(); ++y)
                if (qGray(image.pixel(x, y)) < 100) return true;
            return false;
        };
        int ink = places.glyph.right() + 1;
        while (ink < image.width() && !dark(ink))
            ++ink;
        // "T" starts at the caption's left edge or a pixel after it.
        QVERIFY2(ink - places.glyph.right() - 1 >= 4 && ink - places.glyph.right() - 1 <= 5,
                 qPrintable(QString("gap of %1 pixels").arg(ink - places.glyph.right() - 1)));
    }

    // A refused paste or input-method text leaves the box unchanged and is reported.
    void memoReportsRefusedInput() {
        TMemo memo(nullptr);
        memo.onEnter = [] {};
        QStringList refused;
        memo.onRefused = [&](const QString& input) { refused << input; };
        memo.setText("ab");
        QGuiApplication::clipboard()->setText(QString::fromUtf8("x→"));
        memo.paste();
        QGuiApplication::clipboard()->setText("c\nd");
        memo.paste();
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8("Ω"));
        QCoreApplication::sendEvent(&memo, &commit);
        QCOMPARE(memo.text(), std::string("ab"));
        QCOMPARE(refused, (QStringList{QString::fromUtf8("x→"), "c\nd", QString::fromUtf8("Ω")}));
    }

    // An announcement shows an invisible notification named by the message; once a reader has
    // fetched the name, it leaves the "showing" state, unless it says another message by then.
    void announcementsStopShowingOnceRead() {
        TForm form;
        form.resize(200, 100);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const auto showing = [&] {
            QStringList names;
            for (TNotice* notice : form.findChildren<TNotice*>())
                if (notice->isVisible()) names << notice->accessibleName();
            return names;
        };
        const auto read = [](TNotice* notice) {
            return QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name);
        };
        form.announce("Eins");
        form.announce("Zwei");
        QCOMPARE(showing(), (QStringList{"Eins", "Zwei"}));
        const QList<TNotice*> notices = form.findChildren<TNotice*>();
        TNotice* one = notices[0];
        QCOMPARE(QAccessible::queryAccessibleInterface(one)->role(), QAccessible::Notification);
        QCOMPARE(read(one), QString("Eins"));
        QCOMPARE(showing(), (QStringList{"Eins", "Zwei"})); // still, while the reader asks
        QCoreApplication::processEvents();
        QCOMPARE(showing(), QStringList{"Zwei"});
        // Read, then given a new message before the event loop hides it: the new one shows.
        TNotice* two = notices[1];
        QCOMPARE(read(two), QString("Zwei"));
        for (const char* more : {"Drei", "Vier", "Funf", "Sechs"}) // the notices go round
            form.announce(more);
        QCoreApplication::processEvents();
        QCOMPARE(two->accessibleName(), QString("Sechs"));
        QVERIFY(two->isVisible());
    }

    void activationHandlerRunsOnce() {
        TForm form;
        int runs = 0;
        form.onActivate = [&] { ++runs; };
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(runs, 1);
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(runs, 1);
    }

    // The queued event is handled by the first wait. A backstop timer wakes a wait that
    // missed it, so such a fault fails here instead of hanging the run.
    void waitForEventsWakesOnAQueuedEvent() {
        PumpEvents(); // nothing else pending
        bool done = false, backstopFired = false;
        QTimer backstop;
        backstop.setSingleShot(true);
        QObject::connect(&backstop, &QTimer::timeout, [&] { backstopFired = true; });
        backstop.start(10000);
        QTimer::singleShot(0, [&] { done = true; });
        int calls = 0;
        while (!done && calls < 3) {
            WaitForEvents();
            ++calls;
        }
        QVERIFY(done);
        QCOMPARE(calls, 1);
        QVERIFY(!backstopFired);
    }

    // With nothing else happening, the wait returns once the deadline has passed, after a
    // handful of passes: one that returned early every time would need thousands in 30 ms.
    // A wait that misses its deadline is woken by the backstop and fails here.
    void waitUntilReturnsAtTheDeadline() {
        using namespace std::chrono;
        PumpEvents();
        bool backstopFired = false;
        QTimer backstop;
        backstop.setSingleShot(true);
        QObject::connect(&backstop, &QTimer::timeout, [&] { backstopFired = true; });
        backstop.start(10000);
        const auto deadline = steady_clock::now() + 30ms;
        int passes = 0;
        while (steady_clock::now() < deadline && passes < 1000) {
            WaitForEventsUntil(deadline);
            ++passes;
        }
        QVERIFY(steady_clock::now() >= deadline);
        QVERIFY2(passes <= 3, QByteArray::number(passes));
        QVERIFY(!backstopFired);
    }
};

} // namespace merk::kit

MERK_TEST_MAIN(merk::kit::KitTest)
#include "kit_test.moc"
