// Tens of thousands of handler calls drawn at random from everything GLUT can
// deliver, with the scene's invariants checked after every one. Seeded and
// reproducible: TARVENIL_EVENT_SEED picks another sequence, and a failure
// names the seed and the call that broke.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "input/controls.h"
#include "input/handlers.h"
#include "recording_fixture.h"
#include "render/frame.h"

namespace {

// About one event in ten is an idle call, some 4000 here, and those made while paused or hidden do
// nothing. More than 1000 must advance the tick for the check on its wrap to hold, so a much
// smaller count would fail it.
constexpr int kEvents = 40000;
constexpr std::uint32_t kDefaultSeed = 20261214u;

std::uint32_t eventSeed() {
    const char* chosen = std::getenv("TARVENIL_EVENT_SEED");
    // Text that does not begin with a number gives seed 0, not the default, and the cast keeps the
    // low 32 bits.
    return chosen ? static_cast<std::uint32_t>(std::strtoul(chosen, nullptr, 10)) : kDefaultSeed;
}

// Draws events from one generator, so adding, removing or moving a draw changes what a given seed
// produces from there on.
class EventSource {
public:
    explicit EventSource(std::uint32_t seed) : random_(seed) {}

    // Both ends are included, so between(0, 5) has six outcomes; low must not exceed high.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // Window coordinates: mostly inside, sometimes far outside or at the extremes.
    int position() {
        // Half the draws fall in -20 to 500, in or near the 480 x 240 window. The highest and
        // lowest int are farther apart than an int can hold, so drags across such spans occur too.
        switch (between(0, 5)) {
        case 0: return between(-100000, 100000);
        case 1: return between(0, 1) ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
        case 2: return between(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        default: return between(-20, 500);
        }
    }

    int specialKey() {
        switch (between(0, 3)) {
        case 0: return between(GLUT_KEY_LEFT, GLUT_KEY_DOWN);
        case 1: return between(GLUT_KEY_F1, GLUT_KEY_F12);
        case 2: return between(GLUT_KEY_PAGE_UP, 120);  // page keys, Home, End, Insert, modifiers
        default: return between(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        }
    }

    int windowSide() {
        // Three draws in four take a listed side, 0 among them. The index range must match the six
        // entries.
        const int sides[] = {0, 1, 2, 240, 480, 10000};
        return between(0, 3) ? sides[between(0, 5)] : between(0, 4000);
    }

private:
    std::mt19937 random_;
};

// Relies on GLUT numbering the four arrows in a row. The expected redisplay is decided by this and
// not by the case drawn, since the wide range can hit an arrow too.
bool isArrow(int key) { return key >= GLUT_KEY_LEFT && key <= GLUT_KEY_DOWN; }

using RandomEventsTest = RecordingTest;

TEST_F(RandomEventsTest, InvariantsHoldAfterEveryHandlerCall) {
    const std::uint32_t seed = eventSeed();
    EventSource source(seed);
    // Some 400 frames are drawn, each with thousands of vertices; they are still counted and
    // checked for being finite, but not stored.
    standIn::recordVertices(false);
    // Start just short of the 32-bit wrap so the idle calls cross it.
    scene.tick = std::numeric_limits<std::int32_t>::max() - 1000;
    // The initial scene's clock runs, so the handler must be installed for the invariant below to
    // hold from the first event.
    glutIdleFunc(advanceTick);
    testing::internal::CaptureStdout();

    for (int i = 0; i < kEvents; ++i) {
        const bool wasDragging = scene.dragging;
        std::ostringstream event;
        int expectedRedisplays = 0;
        // An index into the recording, which grows through the whole run, so that just this
        // event's calls are counted below.
        const std::size_t before = standIn::calls().size();

        switch (source.between(0, 9)) {
        case 0:
        case 1: {
            // Every character code but Esc, which ends the process (a death test covers it).
            int key = source.between(0, 255);
            // Turning Esc into a space makes pausing twice as likely as another key: 2 codes in
            // 256.
            if (key == 27) {
                key = ' ';
            }
            event << "key " << key;
            handleKey(static_cast<unsigned char>(key), source.position(), source.position());
            break;
        }
        case 2:
        case 3: {
            const int key = source.specialKey();
            event << "special " << key;
            handleSpecialKey(key, source.position(), source.position());
            expectedRedisplays = isArrow(key) ? 1 : 0;
            break;
        }
        case 4: {
            // Presses and releases are drawn independently, so a release without a press and two
            // presses in a row both occur. Neither may ask for a frame.
            const int button = source.between(0, 4);
            const int state = source.between(0, 1);
            event << "button " << button << " state " << state;
            handleMouseButton(button, state, source.position(), source.position());
            break;
        }
        case 5:
        case 6: {
            const int x = source.position();
            const int y = source.position();
            event << "motion " << x << "," << y;
            handleMouseDrag(x, y);
            // A motion during a drag asks for a frame even if the pointer has not moved.
            expectedRedisplays = wasDragging ? 1 : 0;
            break;
        }
        case 7: {
            const int width = source.windowSide();
            const int height = source.windowSide();
            event << "reshape " << width << "x" << height;
            reshapeView(width, height);
            break;
        }
        case 8:
            // GLUT calls the idle handler only while one is installed.
            event << "idle";
            if (void (*idle)() = standIn::idleHandler()) {
                idle();
                expectedRedisplays = 1;
            }
            break;
        default:
            // Of these ten outcomes one draws a frame, three change the window's status and six do
            // nothing, which keeps the costly frames to about one event in a hundred.
            switch (source.between(0, 9)) {
            case 0:
                event << "display";
                displayFrame();
                break;
            case 1:
            case 2:
            case 3: {
                // Shown more often than hidden, so the clock runs most of the time.
                const int statuses[] = {GLUT_HIDDEN, GLUT_FULLY_COVERED, GLUT_FULLY_RETAINED,
                                        GLUT_PARTIALLY_RETAINED};
                // Two draws in ten pick one of the first two statuses, out of sight; the other
                // eight pick one of the last two.
                const int status = statuses[source.between(0, 9) < 2 ? source.between(0, 1) : source.between(2, 3)];
                event << "window status " << status;
                const bool ran = clockRuns(scene);
                handleWindowStatus(status);
                // A redisplay is due just when the clock goes from standing to running. Showing a
                // paused window asks for none.
                expectedRedisplays = !ran && clockRuns(scene) ? 1 : 0;
                break;
            }
            default:
                break;
            }
            break;
        }

        int redisplays = 0;
        for (std::size_t c = before; c < standIn::calls().size(); ++c) {
            redisplays += std::string(standIn::calls()[c].name) == "glutPostRedisplay";
        }
        const std::string where = "seed " + std::to_string(seed) + ", call " + std::to_string(i) + " (" +
                                  event.str() + ")";
        ASSERT_TRUE(std::isfinite(scene.zoom) && scene.zoom > 0.0f) << where << ": zoom " << scene.zoom;
        // Holds both ways: a handler left installed while paused or hidden fails, and so does one
        // missing while the clock should run.
        ASSERT_EQ(clockRuns(scene), standIn::idleHandler() == advanceTick) << where;
        ASSERT_EQ(expectedRedisplays, redisplays) << where;
        ASSERT_TRUE(standIn::allVerticesFinite()) << where;
        ASSERT_EQ("", standIn::glMisuse()) << where;
    }

    // displayFrame prints a line for a GL error, so empty output means no frame found one.
    EXPECT_EQ("", testing::internal::GetCapturedStdout()) << "no error line";
    // From 1000 below the highest value, the 1001st advance lands on the lowest, -2147483648. The
    // tick then stays negative for the rest of the run, so one check at the end is enough.
    EXPECT_LT(scene.tick, 0) << "the idle calls should cross the tick wrap";
    EXPECT_GT(standIn::vertexCount(), 0u);
}

}  // namespace
