// A regulator, compressor or valve put into an existing pipe: the pipe is
// split at a new node and the piece between that node and one of its end
// nodes becomes the facility, the rest staying a pipe of the whole length.
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

// kind: the facility's hydraulic type, 1 regulator, 2 compressor, 3 valve.
void CMD_Insert_Facility(int16_t& kind);

// One data prompt answered at the prompt bar (its list mode and key): the
// text given, false when it was cancelled.
bool prompt_answer(const std::string& label, const std::string& default_text, int16_t mode,
                   const std::string& key, std::string& text);

// While it lives, the nodes the node-location pick makes are journaled with
// this run's new-step flag.
struct RunNewStep {
  int16_t* saved;
  explicit RunNewStep(int16_t& step);
  ~RunNewStep();
};

}  // namespace nv::editor
