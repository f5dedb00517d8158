#pragma once
// The enumerations of the save files are shared by every subsystem and live with the game's other
// shared types; they are stored as their integer values: never renumber.
#include "core/GameTypes.h"
