// The running score and its counter, which moves one point at a time.
#include "score/ScoreCounter.h"

#include "app/MerkflunderU.h"
#include "kit/Events.h"
#include "kit/Label.h"

#include <chrono>
#include <cmath>

namespace merk {

namespace score {

void Pause(std::uint16_t n, const std::function<bool()>& mustQuit) {
    using namespace std::chrono;
    const auto start = steady_clock::now();
    // Elapsed hundredths, rounded to the nearest, an exact half to the even neighbour.
    const auto elapsed = [start] {
        return std::nearbyint(duration<double, std::centi>(steady_clock::now() - start).count());
    };
    // The rounded time first exceeds n just after n + 0.5 hundredths.
    const auto deadline = start + microseconds(n * 10'000 + 5'000 + 100);
    kit::PumpEvents();
    while (elapsed() <= n && !mustQuit())
        kit::WaitForEventsUntil(deadline);
}

} // namespace score

// The label's accessible name follows every step; the score is announced once, when the count
// has ended, not at each step.
void TMerkflunderF::AddPoints(int n) {
    const int before = Points;
    const auto mustQuit = [this] { return MustQuit(); };
    if (n > 0) {
        for (int step = 0; step < n; ++step) {
            ++Points;
            ScoreEnteredAtFinish.reset();
            PunkteL->setCaption(QString::number(Points));
            score::Pause(2, mustQuit);
        }
    } else {
        // A penalty stops at 0; the remaining steps pass at once. The count is 64-bit so
        // that the lowest 32-bit amount has an absolute value too.
        for (std::int64_t step = 0; step < -std::int64_t(n) && Points > 0; ++step) {
            --Points;
            ScoreEnteredAtFinish.reset();
            PunkteL->setCaption(QString::number(Points));
            score::Pause(2, mustQuit);
        }
    }
    if (Points != before) announce(QString("Punkte: %1").arg(Points));
}

} // namespace merk
