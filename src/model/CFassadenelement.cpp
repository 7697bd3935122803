// Facade elements: their red marking and their wall base.
#include "model/CFassadenelement.h"

#include "model/NochNichtUmgesetzt.h"

std::int32_t CFassadenelement::MarkierungDarstellen() { NochNichtUmgesetzt("CFassadenelement.MarkierungDarstellen"); }

void CFassadenelement::MauerEinbauen(float, float, float, bool, bool) { NochNichtUmgesetzt("CFassadenelement.MauerEinbauen"); }

void CFassadenelement::MauerAusbauen() { NochNichtUmgesetzt("CFassadenelement.MauerAusbauen"); }
