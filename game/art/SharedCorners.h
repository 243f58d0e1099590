#pragma once

#include "engine/render/Mesh.h"

namespace game::art {

// Lets faces share corners wherever the picture stays the same. A face is lit and coloured by
// its last corner alone, so each face is turned (its winding kept) until its last corner is one
// that carries its own normal and colour; its other corners only have to agree in position and
// texture coordinates. The faces stay in their order, so index ranges of parts keep meaning.
// A box goes from 24 corners to 9, an 8-sided cylinder from 80 to about 34.
void shareCorners(engine::Mesh& mesh);

}  // namespace game::art
