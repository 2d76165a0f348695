#pragma once

// Where the game's window shows things, in window pixels at scale 1: the layout's twips divided
// by 15. The tests and the benchmarks look there; plain numbers, so that the Xlib programs can
// use them too.

namespace layout {

struct Point {
    int x;
    int y;
};

struct PointF {
    double x;
    double y;
};

// A control's place: its top-left corner and its size.
struct Box {
    int left;
    int top;
    int width;
    int height;
};

// The middle of a control, where a player clicks it.
constexpr Point centreOf(Box box) {
    return {box.left + box.width / 2, box.top + box.height / 2};
}

// The client area, 4710 by 4125 twips.
inline constexpr int kClientWidth = 314;
inline constexpr int kClientHeight = 275;

// The top of the sea, 3000 twips down.
inline constexpr int kSeaTop = 200;

// Balloon k's centre, (800·k, 500) twips, at index k - 1.
inline constexpr Point kBalloonCentres[] = {{53, 33}, {107, 33}, {160, 33}, {213, 33}, {267, 33}};

// Where balloon k's string starts, the foot of the full balloon, (800·k, 900) twips.
inline constexpr PointF kStringFeet[] = {
    {53.33, 60}, {106.67, 60}, {160, 60}, {213.33, 60}, {266.67, 60}};
// Where the strings meet, the top-left of the pilot's picture, (2200, 1900) twips.
inline constexpr PointF kStringsMeet{146.67, 126.67};

// The pilot, Picture1.
inline constexpr Box kPilot{144, 127, 32, 32};
// The distance label, Label1, as laid out before it widens.
inline constexpr Box kLabel{224, 128, 87, 40};
// The cloud, Picture2, and the island, Picture3, where they start.
inline constexpr Box kCloud{40, 80, 32, 24};
inline constexpr Box kIsland{56, 175, 32, 32};
// The pumps, Command1 to Command5, at index k - 1, under balloon k.
inline constexpr Box kPumps[] = {{33, 216, 40, 57},
                                 {87, 216, 40, 57},
                                 {140, 216, 40, 57},
                                 {193, 216, 40, 57},
                                 {247, 216, 40, 57}};
// START, Command6, over the whole row of pumps.
inline constexpr Box kStart{32, 216, 273, 57};

} // namespace layout
