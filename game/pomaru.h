#pragma once

#include "toolkit/canvas.h"
#include "toolkit/label.h"
#include "toolkit/picturebox.h"
#include "toolkit/pushbutton.h"
#include "toolkit/services.h"
#include "toolkit/timer.h"
#include "toolkit/window.h"

#include <array>

// The game's one window: its controls, the state of the one game of this run, and the handlers
// that play it. Fields and handlers are public so that tests can drive the real handlers and
// read the real state.
class pomaru : public toolkit::Window {
public:
    explicit pomaru(toolkit::Services& services);

    void Form_Load();
    // The pumps, one under each balloon.
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    // START.
    void Command6_Click();
    // One tick of the game.
    void Timer1_Timer();
    // The game over: the burst, the pilot's fall and the message.
    void owari();

    // Game state. balloonSize[k] is the air in balloon k (1 to 5), which is also its radius in
    // twips; index 0 is unused.
    std::array<int, 6> balloonSize{};
    int balloonIndex = 0; // the balloon the tick is at, and so the one that bursts
    int hitIndex = 0;     // the balloon struck by lot at the tick's current step
    int tickInterval = 0; // milliseconds, for the timer after the next tick
    double distance = 0;  // metres flown
    int cloudLeft = 0;    // twips
    int islandLeft = 0;   // twips
    int fallTop = 0;      // the pilot's top, in twips, as he falls
    int setupIndex = 0;   // the loop counter of the load

    // Controls, from the bottom of the stacking order up: each one lies above those before it.
    toolkit::Canvas canvas;       // the sky, the sea, the strings and the balloons
    toolkit::Label Label1;        // the distance flown
    toolkit::PictureBox Picture2; // the cloud
    toolkit::PictureBox Picture3; // the island
    toolkit::PushButton Command1; // pump 1, under balloon 1
    toolkit::PushButton Command2; // pump 2
    toolkit::PushButton Command3; // pump 3
    toolkit::PushButton Command4; // pump 4
    toolkit::PushButton Command5; // pump 5
    toolkit::PictureBox Picture1; // the pilot
    toolkit::PushButton Command6; // START, over the whole row of pumps

    // Drives the ticks; not a widget, so not in the stacking order.
    toolkit::Timer Timer1;

private:
    void pump(int balloon);
    // What a screen reader tells of the air in a balloon.
    QString airOf(int balloon) const;
    QString wholeMetres() const;

    toolkit::Services& services_;
};
