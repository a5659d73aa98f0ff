// A manifold: a straight row of equally spaced ports from a start point
// along a coordinate axis, joined in a chain by links of one size and
// type, modelled as pipes or as fittings, in a group of their own.
#pragma once

namespace nv::editor {

void CMD_Add_Manifold();

}  // namespace nv::editor
