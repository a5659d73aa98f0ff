// The editing operations' shared state: the picked-point list that the
// adding commands fill, the data-entry flag of a new item, and the prompt
// the operations show (with the text typed at it when no editor window is
// open to take it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nv::editor {

struct PolyPoint {
  int16_t Type = 0;  // element 0: the number of points entered
  double X = 0, Y = 0;
  float Z = 0;
};

// The data-entry flag of a new item is the router's panel entry lock: one
// value, so the panel's button releases the waiting command and the router
// refuses others while it is set.
struct FeatureEntryFlag {
  operator int16_t() const;
  FeatureEntryFlag& operator=(int16_t v);
};

struct EditState {
  std::vector<PolyPoint> Poly_Points = std::vector<PolyPoint>(1);
  FeatureEntryFlag New_Feature_Entry;
  // Every prompt shown, last one last (tests read them).
  std::vector<std::string> Prompts;
  // The editor's last end point, set by a tap to its node.
  struct {
    double X = 0, Y = 0;
    float Z = 0;
  } Last_End_Point;
  int16_t Last_End_Point_Set = 0;
  // The link the last adding command completed.
  int32_t Last_Link = 0;
  // The axis letters typed last, the default of a To prompt.
  std::string Axis_Letters_Text;
  // The pipe list of Band_Points: element 0 the count, then link records.
  std::vector<int32_t> Band_Pipes = std::vector<int32_t>(1, 0);
  // The entry text without a window: what a headless caller typed.
  std::string Typed_Text;
  // The words the prompt's empty entry box shows (what it offers, where its
  // list was read); empty for none.
  std::string Prompt_Hint;
  // The prompt shown asks for a number: what is typed goes to the
  // command's number reader, which refuses in its own words what is none.
  bool Number_Entry = false;
};
EditState& edit_state();
void reset_edit_state();

// The prompt bar: the label with its default text (and pick list), as the
// window shows it.
void edit_prompt(const std::string& label, const std::string& default_text = "", int16_t lst_ok = 0,
                 const std::string& lst_type = "");
// A prompt for a number (a rotation, a size, a count): as edit_prompt, its
// answer read by the command as a number; a character no model file holds
// makes it no number, refused as such, not as a text the files cannot keep.
void edit_number_prompt(const std::string& label, const std::string& default_text = "");
// The words the prompt just shown puts in its entry box while it is empty;
// the next prompt shows none unless it gives its own.
void edit_prompt_hint(const std::string& hint);
// What was typed at the prompt.
std::string edit_entry_text();
// The prompt's answer by the one reader of a typed line, blanks after it
// dropped: the wait refuses an answer with a line end or NUL inside (the
// one-line words) and waits on, so the answer is one line whole; a headless
// caller's typed text with one inside is refused the same way and reads as
// no answer ("").
std::string edit_entry_line();
// The record the editor's repaint shows as the temporary node.
int32_t& Temp_Node();

}  // namespace nv::editor
