// The model attribute settings file <model>.aat: the attribute settings of
// customers, pipes and nodes, one value a line, with the definitions of
// the linked tables whose definitions live with the model.
#pragma once

#include <cstdint>
#include <string>

namespace nv::data {

// action 0 writes <model>.aat from the three kinds (to path when given: a
// save writing the set beside the model says the model's own folder), 1
// reads it into them.
// False when a write (action 0) could not be made whole; it says so in a box.
bool Att_Settings_IO(const std::string& model, int16_t action, const std::string& path = {});

}  // namespace nv::data
