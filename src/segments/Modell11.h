#pragma once
// The outer house corner "Modell 11": one procedure for both sides of the chain.
#include "model/CSegment.h"

#include <string>

void Konstruiere_Modell11(CSegment& s, const std::string& wo);
