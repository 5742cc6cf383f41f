// The mouse through real X pointer and button events: a left drag orbits the camera
// by half a degree a pixel, exactly as far as the arrow keys turn it by two degrees
// a press, and nothing else does.
#include "viewer_fixture.h"

#include <cstdlib>

namespace {

class MouseTest : public ViewerTest {
protected:
    // Drags with the left button and waits for a frame that the motion asks for, then
    // for every event to be handled; the last frame is left in image.
    void dragForFrame(int fromX, int fromY, int toX, int toY, int steps, RgbImage& image)
    {
        settle();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(paintOverWindow(x, window));
        drag(x, window, 1, fromX, fromY, toX, toY, steps);
        ASSERT_TRUE(waitForOwnRedraw(x, window, image)) << "no frame after the drag";
        ASSERT_TRUE(waitForRedraw(x, window, image));
    }

    // Turns the camera with the arrow keys, two degrees a press: right > 0 presses
    // Right (azimuth up), down > 0 presses Down (elevation up), negative counts the
    // opposite keys.
    void turnWithKeys(int right, int down, RgbImage& image)
    {
        for (int i = 0; i < std::abs(right); ++i) press(right > 0 ? XK_Right : XK_Left);
        for (int i = 0; i < std::abs(down); ++i) press(down > 0 ? XK_Down : XK_Up);
        ASSERT_TRUE(waitForRedraw(x, window, image));
    }
};

TEST_F(MouseTest, LeftDragTurnsTheCameraAsTheArrowKeysDo)
{
    // A drag of dx pixels in one motion event turns the azimuth by dx / 2 degrees,
    // truncated towards zero (a drag starts with no half pixel carried), and dy pixels the elevation likewise; moving down
    // raises the elevation. Each drag is made times over.
    const struct {
        int dx, dy, steps, times;
        int right, down;  // in arrow-key presses
    } drags[] = {
        {40, 0, 4, 1, 10, 0},
        {-40, 0, 4, 1, -10, 0},
        {0, 40, 4, 1, 0, 10},
        {0, -40, 4, 1, 0, -10},
        {40, 40, 4, 1, 10, 10},
        {120, 0, 1, 1, 30, 0},
        // -3 pixels turn by -1 degree, not -2.
        {-3, 0, 1, 2, -1, 0},
        {0, -3, 1, 2, 0, -1},
    };
    const int fromX = 200, fromY = 200;
    for (const auto& d : drags) {
        SCOPED_TRACE("drag by (" + std::to_string(d.dx) + ", " + std::to_string(d.dy) + ") in " +
                     std::to_string(d.steps) + " steps, " + std::to_string(d.times) + " times");
        RgbImage dragged, back, keyed;
        for (int i = 0; i < d.times; ++i) {
            dragForFrame(fromX, fromY, fromX + d.dx, fromY + d.dy, d.steps, dragged);
            if (HasFatalFailure()) return;
        }
        EXPECT_GT(countDifferentPixels(dragged, frame, 2), 100) << "the camera did not turn";

        for (int i = 0; i < d.times; ++i) {
            dragForFrame(fromX + d.dx, fromY + d.dy, fromX, fromY, d.steps, back);
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(countDifferentPixels(back, frame, 2), 0) << "the opposite drag did not come back";

        turnWithKeys(d.right, d.down, keyed);
        EXPECT_EQ(countDifferentPixels(keyed, dragged, 2), 0) << "the keys turned elsewhere";
        turnWithKeys(-d.right, -d.down, back);
        EXPECT_EQ(countDifferentPixels(back, frame, 2), 0);
    }
}

// From the initial elevation 10, one motion of 198 pixels up reaches -89 and one of
// 158 down reaches 89, both inside the limits: the same motion back returns to 10.
TEST_F(MouseTest, ADragJustShortOfThePoleIsNotClamped)
{
    for (const int dy : {-198, 158}) {
        SCOPED_TRACE("a drag by " + std::to_string(dy) + " pixels");
        const int fromY = dy < 0 ? 450 : 50;
        RgbImage turned, back;
        dragForFrame(250, fromY, 250, fromY + dy, 1, turned);
        if (HasFatalFailure()) return;
        EXPECT_GT(countDifferentPixels(turned, frame, 2), 100) << "the camera did not turn";
        dragForFrame(250, fromY + dy, 250, fromY, 1, back);
        if (HasFatalFailure()) return;
        EXPECT_EQ(countDifferentPixels(back, frame, 2), 0) << "the way back ended elsewhere";
    }
}

TEST_F(MouseTest, DragOfOnePixelStepsTurnsAsFarAsOneMotion)
{
    // Each event's half pixel carries into the next: 120 one-pixel events turn by 60
    // degrees, as 30 presses of an arrow key do.
    const struct {
        int fromX, fromY, toX, toY;
        int right, down;  // in arrow-key presses
    } drags[] = {
        {100, 250, 220, 250, 30, 0},
        {220, 250, 100, 250, -30, 0},
        {250, 100, 250, 220, 0, 30},
        {100, 100, 220, 220, 30, 30},
    };
    for (const auto& d : drags) {
        SCOPED_TRACE("from (" + std::to_string(d.fromX) + ", " + std::to_string(d.fromY) + ") to (" +
                     std::to_string(d.toX) + ", " + std::to_string(d.toY) + ")");
        RgbImage image, back;
        dragForFrame(d.fromX, d.fromY, d.toX, d.toY, std::max(std::abs(d.toX - d.fromX), std::abs(d.toY - d.fromY)),
                     image);
        if (HasFatalFailure()) return;
        EXPECT_GT(countDifferentPixels(image, frame, 2), 100) << "the slow drag did not turn";
        turnWithKeys(-d.right, -d.down, back);
        EXPECT_EQ(countDifferentPixels(back, frame, 2), 0) << "the keys did not bring it back";
    }
}

TEST_F(MouseTest, MiddleButtonEndsTheLeftDrag)
{
    movePointer(x, window, 150, 250);
    buttonDown(x, 1);
    movePointer(x, window, 160, 250);
    movePointer(x, window, 170, 250);
    buttonDown(x, 2);
    buttonUp(x, 2);
    for (int wx = 180; wx <= 250; wx += 10) movePointer(x, window, wx, 250);
    buttonUp(x, 1);
    RgbImage dragged, back;
    ASSERT_TRUE(waitForRedraw(x, window, dragged));
    EXPECT_GT(countDifferentPixels(dragged, frame, 2), 100) << "the drag did not turn before the middle button";
    // The two motions before the middle button turned by 10 degrees, those after by none.
    turnWithKeys(-5, 0, back);
    EXPECT_EQ(countDifferentPixels(back, frame, 2), 0);

    // A new left drag turns again.
    dragForFrame(150, 250, 170, 250, 2, dragged);
    turnWithKeys(-5, 0, back);
    EXPECT_EQ(countDifferentPixels(back, frame, 2), 0);
}

TEST_F(MouseTest, RightDragOpensTheMenuAndDoesNotTurn)
{
    movePointer(x, window, 350, 350);
    buttonDown(x, 3);
    std::vector<Popup> menus;
    const bool opened = waitForPopups(x, 1, menus);
    // Up and to the left, away from the menu, which opens below and right of the
    // pointer: the release there chooses no entry.
    for (int step = 1; step <= 10; ++step) movePointer(x, window, 350 - 15 * step, 350 - 15 * step);
    buttonUp(x, 3);
    EXPECT_TRUE(opened) << "no menu on the right button";

    // freeglut keeps the menu open after such a release; a click beside it closes it.
    click(x, window, 100, 100, 1);
    ASSERT_TRUE(waitForMenusClosed(x));
    RgbImage after;
    ASSERT_TRUE(waitForRedraw(x, window, after));
    EXPECT_EQ(countDifferentPixels(after, frame, 2), 0);
    EXPECT_EQ(allReports(), initialReports);
}

}  // namespace
