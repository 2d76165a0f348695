#pragma once

#include "game/pomaru.h"
#include "scriptedservices.h"

#include <initializer_list>

// Scripts the five draws by lot of the next tick, one balloon number for each balloon step.
inline void scriptHits(ScriptedServices& services, std::initializer_list<int> balloons) {
    for (int balloon : balloons)
        services.draws.push_back(ScriptedServices::drawStriking(balloon));
}

// Runs `ticks` ticks with every balloon refilled before each, so that no game ends.
inline void tickKeepingBalloonsFull(pomaru& game, int ticks) {
    for (int n = 0; n < ticks; ++n) {
        game.balloonSize.fill(400);
        game.Timer1_Timer();
    }
}
