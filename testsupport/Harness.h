#pragma once
// Helpers for the exercise's window tests: the helpers of testsupport/WindowTesting.h, the real
// window started in the current folder, the help box's texts, and a memo's text.
#include "app/MerkflunderU.h"
#include "kit/BitBtn.h"
#include "kit/Codepage.h"
#include "kit/Label.h"
#include "kit/Memo.h"
#include "kit/Panel.h"
#include "testsupport/Texts.h"
#include "testsupport/WindowTesting.h"

#include <QTest>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace merk::harness {

// Starts the real window in the current folder and waits for its start-up sequence.
inline std::unique_ptr<TMerkflunderF> StartWindow() {
    auto w = std::make_unique<TMerkflunderF>();
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get())) qFatal("window did not become active");
    return w;
}

// Program text of a memo or label as Qt string, for readable comparisons.
inline QString Text(const kit::TMemo* m) {
    return kit::ToQt(m->text());
}

} // namespace merk::harness
