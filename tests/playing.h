#pragma once

#include "game/pomaru.h"
#include "scriptedservices.h"

#include <initializer_list>

// Scripts the five draws by lot of the next tick, one balloon number for each balloon step.
inline void scriptHits(ScriptedServices& services, std::initializer_list<int> balloons) {
    for (int balloon : balloons)
        services.draws.push_back(ScriptedServices::drawStriking(balloon));
}

// One click of every pump.
inline void pumpEveryBalloon(pomaru& game) {
    game.Command1_Click();
    game.Command2_Click();
    game.Command3_Click();
    game.Command4_Click();
    game.Command5_Click();
}

// Runs `ticks` ticks with every balloon refilled before each, so that no game ends.
inline void tickKeepingBalloonsFull(pomaru& game, int ticks) {
    for (int n = 0; n < ticks; ++n) {
        game.balloonSize.fill(400);
        game.Timer1_Timer();
    }
}
