/*
 * Keeps one program-wide attribute state, built on first use, and names the kinds; a kind outside
 * 0..2 gets an empty word or '?'.
 */
#include "data/attributes/att_types.h"

namespace nv::data {

AttState& att_state() {
  static AttState s;
  return s;
}

void reset_att_state() { att_state() = AttState{}; }

const char* att_kind_word(int16_t kind) {
  static const char* const words[] = {"Customer", "Pipe", "Node"};
  return kind >= 0 && kind < kAttKinds ? words[kind] : "";
}

char att_kind_letter(int16_t kind) {
  static const char letters[] = {'c', 'p', 'n'};
  return kind >= 0 && kind < kAttKinds ? letters[kind] : '?';
}

}  // namespace nv::data
