// The data panel's working state, kept beneath the panel so that the editor
// window resets it with its own.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace nv::editor {

struct PanelState {
  int16_t Panel_Edit_State = 0;  // 1 ready, 0 opening an editor, -1 delete-action mode
  int16_t Panel_Unedited = 0;
  int32_t Panel_From_Node = 0, Panel_To_Node = 0;
  std::array<int32_t, 7> Panel_Connected_Pipes{};  // 1..6
  int32_t Panel_Removed_Group_ID = 0;
  int32_t Panel_Att_Position = 0;
  std::array<int16_t, 6> Coord_Edit_Flags{};
  // The caption column's share of the grid's width, as the page's layout
  // file keeps it; captions that need more widen their column beyond it.
  double Panel_Caption_Share = 0.5;
  // The numbers an item page shows rounded, by row code: the text shown and
  // the value it stands for.
  std::map<int16_t, std::pair<std::string, double>> Shown_Numbers;
  std::string Chosen_Fitting;
  std::string Panel_Text_Value;
  // The fitting rows of a pipe page rebuilt from its own values: a preview
  // keeps them here instead of writing them to the store.
  bool Pending_Fittings_Set = false;
  std::vector<std::string> Pending_Fittings;
  // What an item page held when it was built (see Grd_Page_Values): an
  // apply of a page that still holds it has nothing to write.
  std::vector<std::string> Built_Page;
  // The open text box holds a number: what is typed into it is checked as
  // a number before its cell takes it.
  bool Edit_Takes_Number = false;
  // The entry the open list stood on when it opened: left there with no
  // choice, it writes nothing into its cell.
  int32_t List_Opened_Entry = -1;
  // What was typed into the open list since it opened: its keys only look
  // an entry up, so a text that begins no entry ("-200" in a unit row) is
  // no choice of any.
  std::string List_Typed_Text;
  // The unit-set key of the open list when it is a unit list: its entry is
  // written in the one spelling of its unit, as a record holds it.
  std::string List_Unit_Set;
};
PanelState& panel_state();
void reset_panel_state();

}  // namespace nv::editor
