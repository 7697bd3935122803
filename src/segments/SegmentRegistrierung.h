#pragma once
// Fills the model's table of segment models and facade layouts (model/SegmentModelle.h). Called
// once at program start and by tests that build segments; calling it again changes nothing.
void SegmentfunktionenRegistrieren();
