#pragma once
// The elements of one facade in layout order, 1-based, optional keys. Add sets neither indx nor
// Fassade (the caller does); removing an element does not touch its 3D objects.
#include "model/CFassadenelement.h"
#include "model/SchluesselListe.h"

class ColFassadenelement : public ObjektSammlung<CFassadenelement> {};
