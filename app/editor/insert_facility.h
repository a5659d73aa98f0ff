// A regulator, compressor or valve put into an existing pipe: the pipe is
// split at a new node and the piece between that node and one of its end
// nodes becomes the facility, the rest staying a pipe of the whole length.
#pragma once

#include <cstdint>
#include <string>

#include "base/typed_boxes.h"

namespace nv::editor {

// kind: the facility's hydraulic type, 1 regulator, 2 compressor, 3 valve.
void CMD_Insert_Facility(int16_t& kind);

// One data prompt answered at the prompt bar (its list mode and key): the
// text given, false when it was cancelled.
bool prompt_answer(const std::string& label, const std::string& default_text, int16_t mode,
                   const std::string& key, std::string& text);
// A number answered at the prompt bar, held to its range by the boxes' one
// rule and words ("Invalid Number For The <label> - ...", "<What> Out Of Range (...) - The
// <Item> Keeps Its <What>..."); a refused answer is asked again, showing
// what was typed. False when cancelled.
bool prompt_number(const std::string& label, const std::string& default_text, int16_t mode,
                   const std::string& key, const nv::shell::BoxRange& range, double& value);

// The ranges those prompts hold a link's values to, the solve's, in the
// words the data panel and the tables use: a regulator's set or a
// compressor's control pressure on its outlet in a unit of the given factor,
// a valve's opening of 0 to 100 %, a node's pressure in its unit.
nv::shell::BoxRange set_pressure_range(int32_t outlet, double unit_factor, const std::string& item);
nv::shell::BoxRange valve_opening_range();
nv::shell::BoxRange node_pressure_range(double unit_factor);

// While it lives, the nodes the node-location pick makes are journaled with
// this run's new-step flag.
struct RunNewStep {
  int16_t* saved;
  explicit RunNewStep(int16_t& step);
  ~RunNewStep();
};

}  // namespace nv::editor
