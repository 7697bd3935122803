#pragma once
// The balcony plates, 1-based, optional keys. Removing a plate does not touch its 3D object:
// callers run Hide first.
#include "model/CBalkonplatte.h"
#include "model/SchluesselListe.h"

class ColBalkonplatte : public ObjektSammlung<CBalkonplatte> {};
