#pragma once
// The inner house corner "Innenecke" (Innenecke.cpp).
#include "model/CSegment.h"

#include <string>

// One procedure for both ends of the chain: the piece's shape does not depend on the side, wo only
// places it. Its left connection turns the chain by 90 degrees along the left house wall.
void Konstruiere_Innenecke(CSegment& s, const std::string& wo);
