#pragma once

#include "toolkit/canvas.h"
#include "toolkit/controls.h"
#include "toolkit/services.h"
#include "toolkit/timer.h"

#include <QWidget>

#include <array>

// The game's one window: its controls, the state of the one game of this run, and the handlers
// that play it. Fields and handlers are public so that tests can drive the real handlers and
// read the real state.
class pomaru : public QWidget {
public:
    explicit pomaru(toolkit::Services& services);

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Timer1_Timer();
    void owari();

    // Game state. balloonSize[k] is the air in balloon k (1 to 5), which is also its radius in
    // twips; index 0 is unused.
    std::array<int, 6> balloonSize{};
    int balloonIndex = 0;
    int hitIndex = 0;
    int tickInterval = 0;
    double distance = 0;
    int cloudLeft = 0;
    int islandLeft = 0;
    int fallTop = 0;
    int setupIndex = 0;

    // Controls, from the bottom of the stacking order up: each one lies above those before it.
    toolkit::Canvas canvas;
    toolkit::Label Label1;
    toolkit::PictureBox Picture2;
    toolkit::PictureBox Picture3;
    toolkit::PushButton Command1;
    toolkit::PushButton Command2;
    toolkit::PushButton Command3;
    toolkit::PushButton Command4;
    toolkit::PushButton Command5;
    toolkit::PictureBox Picture1;
    toolkit::PushButton Command6;
    toolkit::Timer Timer1;

private:
    void pump(int balloon);
    QString wholeMetres() const;

    toolkit::Services& services_;
};
