// When the client runs the rules, draws and sleeps. The rules run at the display's refresh rate
// whatever is drawn. The screen is drawn at that rate while the player is about, at a lower rate
// once no input has come for a few seconds, and only a few times a second while the window cannot
// be seen. With a present that waits for the display (vsync) drawing paces the loop; should such
// presents return at once after all, the pacer notices and sleeps instead: the loop never spins.
// Times are seconds of one steady clock, given by the caller.
#pragma once

namespace tenfold::client {

class FramePacer {
public:
    struct Rates {
        double refresh = 60;  // rules frames a second, and drawn frames while the player is about
        double idle = 30;     // drawn frames a second after idleAfter seconds without input
        double idleAfter = 5;
        double hidden = 4;  // drawn frames a second while the window cannot be seen
    };

    FramePacer(Rates rates, bool vsync, double now);

    // The player did something (or the window came back): draw at the full rate again, at once.
    void noteInput(double now);
    void setVisible(bool visible, double now);

    // After the rules frame of a turn: whether this turn draws.
    bool shouldDraw(double now);
    // A drawn frame has been presented.
    void presented(double now);
    // At the end of a turn: seconds to sleep before the next one.
    double sleepAfterTurn(double now);

    // Drawn frames a second as things stand.
    double drawRate(double now) const;
    bool vsync() const { return vsync_; }
    bool visible() const { return visible_; }

private:
    Rates rates_;
    double period_;
    bool vsync_;
    bool visible_ = true;
    double lastInput_;
    double nextDraw_;
    double nextTurn_;
    bool pacedByDisplay_ = false;  // this turn draws and its present waits for the display
    int presentsInRun_ = 0;
    double runStart_ = 0;
};

}  // namespace tenfold::client
