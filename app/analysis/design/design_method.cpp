/*
 * Carries out what depends on the design method in force, and keeps the shared state of the design
 * commands in one static DesignState. Calculation sends methods 100 and 101 to the UK pass and 102
 * to the US one. calc_all_pass sizes the customers one by one, collects the outcomes, then sets
 * the status flag and reports once. Failed services are listed by link ID for a single model at a
 * time. Get_Segment_Field and Order_Segment_Sets go by the number stored in SEG_IDX, since a field
 * set's position does not tell which segment it describes.
 */
#include "analysis/design/design_method.h"

#include <algorithm>

#include "analysis/design/att_segments.h"
#include "analysis/design/design_seams.h"
#include "analysis/design/uk_diversity.h"
#include "analysis/design/uk_reports.h"
#include "analysis/design/uk_service_sizing.h"
#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "data/attributes/att_types.h"
#include "data/attributes/record_access.h"
#include "editwin/side_column.h"
#include "panel/panel.h"
#include "platform/qt/flex_grid.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::analysis::design {

namespace {

int16_t method() { return nv::shell::model_values().Design_Method; }
// Returns a reference so that the pass can reset the shared result before it starts and see a
// value set during a sizing.
int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }

// No separator is added, so Definitions_Folder has to end with one.
std::string def_file(const std::string& name) {
  return nv::shell::settings_globals().Definitions_Folder + name + ".ddf";
}

// Returns the bare name, without folder or extension, or empty text when no file fits. For suffix
// c, method 101 tries wyl_def_c and then uk_def_c; method 102 has no second choice.
std::string pick_def(char suffix) {
  const std::string s(1, suffix);
  auto exists = [](const std::string& n) { return nv::model::File_Exists(def_file(n)) != 0; };
  const int16_t dm = method();
  if (dm == 100 || dm == 101) {
    const std::string first = (dm == 100 ? "ukdm_def_" : "wyl_def_") + s;
    if (exists(first)) return first;
    if (exists("uk_def_" + s)) return "uk_def_" + s;
  } else if (dm == 102 && exists("usdm_def_" + s)) {
    return "usdm_def_" + s;
  }
  return "";
}

}  // namespace

// The sizing function is written with its full namespace because the member of the same name hides
// it inside the constructor.
DesignState::DesignState()
    : Size_UK_Service([](int32_t c, int16_t m) { return nv::analysis::design::Size_UK_Service(c, m); }),
      Set_CXY_Change([](int32_t c, int32_t a, float b, int32_t d, float e) { SetCXYChange(c, a, b, d, e); }) {
}

DesignState& design_state() {
  // Built on first use, so it is ready even for code that runs during start-up, and the same
  // object is returned from then on.
  static DesignState s;
  return s;
}

std::pair<std::string, std::string> Find_DM_Def_Files(int16_t warn) {
  DesignState& s = design_state();
  // Stored even when empty, so a name found under an earlier method does not linger. The warn
  // argument affects the message boxes only, not the search.
  s.DM_Cust_Def_File = pick_def('c');
  if (warn != 0 && s.DM_Cust_Def_File.empty())
    nv::platform::msg_box("The Required Customer Attribute Definition File Could Not Be Found...",
                          "Norvanta Warning...", NV_MB_EXCLAMATION);
  s.DM_Pipe_Def_File = pick_def('p');
  if (warn != 0 && s.DM_Pipe_Def_File.empty())
    nv::platform::msg_box("The Required Pipe Attribute Definition File Could Not Be Found...",
                          "Norvanta Warning...", NV_MB_EXCLAMATION);
  return {s.DM_Cust_Def_File, s.DM_Pipe_Def_File};
}

void Set_Design_Status_Icon(int16_t current) {
  // The flag follows every change, editor open or not, so that the saved
  // header never claims results current after a later change.
  nv::shell::model_values().Design_Results_Current = current != 0 ? 1 : 0;
  nv::editor::Apply_Design_Status_Icon();
}

void Calc_All_Services() {
  const int16_t dm = method();
  if (dm == 100 || dm == 101)
    Calc_All_UK_Services();
  else if (dm == 102)
    design_seams().Calc_All_US_Services();
  else
    nv::shell::Show_Status("Service Sizes Are Calculated Under The UK Or US Design Method Only");
}

bool Design_Table_Ready(int16_t kind, int16_t file_type) {
  if (nv::data::att_file_type(kind) == file_type) return true;
  nv::shell::Show_Status(
      std::string("The ") + nv::data::att_kind_word(kind) + " Table Is Not A " +
      (file_type == nv::data::kAttLinkedUS ? "Linked US Attribute" : "Linked UK Attribute") + " Table");
  return false;
}

namespace {

// The calculate-all pass of a method over its linked customer table. A
// deleted customer is passed over by both methods: its record may still
// be found under its link ID, but its service is gone from the model.
// Each service's outcome is kept: one that ended in a failure code (no
// size meets its limits, no composite could be made) is counted apart,
// named with its reason in the box and the status line, marked in the
// results report, and keeps the design results from counting as current.
void calc_all_pass(int16_t file_type, bool us) {
  // The table is checked before the question about the solution, so nobody is asked to continue
  // with a pass that cannot run.
  if (!Design_Table_Ready(nv::data::kAttCust, file_type)) return;
  // The second button is the default, so pressing Enter declines. Any answer but Yes ends the pass
  // with the status flag unchanged.
  if (nv::shell::helper_globals().Solution_Current == 0 &&
      nv::platform::msg_box("The Model Has Not Been Solved Since The Most Recent Data Change - Continue With "
                            "Service Calculations...",
                            "Norvanta Warning...",
                            NV_MB_YESNO | NV_MB_EXCLAMATION | NV_MB_DEFBUTTON2) != NV_ID_YES)
    return;
  // A value left by an earlier dialog would otherwise end the loop at the first live customer.
  dialog_result() = 0;
  const DiversityMessageOnce once;
  char t[256] = {};
  const int32_t count = int32_t(GetCdtVal(1, t, 448));
  int16_t failed = 0;
  int32_t sized = 0;
  std::vector<std::pair<std::string, int16_t>> not_sized;  // link ID, code
  // Runs parallel to not_sized: both are filled together, and the same index gives the mode that
  // UK_Sizing_Message needs beside the code.
  std::vector<int16_t> modes;
  for (int32_t c = 1; c <= count; ++c) {
    if (GetCdtChanged(c) < 0) continue;
    const double branch = GetCdtVal(c, t, 419);
    // Customers that fail this test, or whose attribute row is not found below, count neither as
    // sized nor as failed.
    if ((branch == 0 || branch == 1) && GetCdtVal(c, t, 425) != 0) {
      // Emptied so that the text of the previous customer cannot be taken for this one's link.
      t[0] = 0;
      GetCdtVal(c, t, 422);
      const std::string link = nv::shell::Buffer_To_Text(t);
      if (nv::data::Find_Att_Record(nv::data::kAttCust, link, 1)) {
        // Read while the row just found is current, and kept for the message if the sizing fails.
        const int16_t mode = att_int16(kSegCust, "ALLOW_CALC");
        int16_t code = 0;
        if (us) {
          // A copy, so that the call cannot change the loop counter.
          int32_t customer = c;
          int16_t show = 0;
          code = Size_US_Service(customer, show);
        } else if (design_state().Size_UK_Service) {
          // Messages are off here; failures are gathered and told together after the loop.
          code = design_state().Size_UK_Service(c, 0);
        }
        // An outcome counts only while the dialog result is still 0. The service during which the
        // pass was stopped goes into neither tally.
        if (code < 0 && dialog_result() == 0) {
          not_sized.emplace_back(link, code);
          modes.push_back(mode);
        } else if (dialog_result() == 0) {
          ++sized;
        }
      }
    }
    if (dialog_result() != 0) {
      failed = 1;
      break;
    }
  }
  if (!us && nv::shell::form_placement_state().Form_Table[nv::shell::kFormViewUKReport].open != 0)
    Make_UK_Reports();
  // A pass that stopped early leaves the later services unsized, and a
  // service no size could serve has no design: the results are not current.
  Set_Design_Status_Icon(failed || !not_sized.empty() ? 0 : 1);
  const std::string counted = "Service Sizes Calculated For " + std::to_string(sized) + " Services";
  std::string named;
  constexpr size_t kNamed = 10;  // the box stays on the screen
  // With 12 failures the first 10 are listed, each with its reason, and the line after the loop
  // adds "... And 2 More".
  for (size_t i = 0; i < not_sized.size() && i < kNamed; ++i)
    named += "\n" + not_sized[i].first + ": " + UK_Sizing_Message(not_sized[i].second, modes[i]);
  if (not_sized.size() > kNamed) named += "\n... And " + std::to_string(not_sized.size() - kNamed) + " More";
  const std::string apart = std::to_string(not_sized.size()) +
                            (not_sized.size() == 1 ? " Service Not Sized" : " Services Not Sized");
  if (failed) {
    // The box depends on the reminder preference, but the status bar tells of the failure in
    // either case.
    if (nv::shell::settings_globals().Preferences[1] != 0)
      nv::platform::msg_box("Service Line Calculation Failed...", "Norvanta Error...", NV_MB_CRITICAL);
  } else if (!not_sized.empty()) {
    // A service left without a size is said whether or not reminders are on.
    nv::platform::msg_box("Service Line Calculation Complete - " + apart + "...\n" + named,
                          "Norvanta Warning...", NV_MB_EXCLAMATION);
  } else if (nv::shell::settings_globals().Preferences[1] != 0) {
    nv::platform::msg_box("Service Line Calculation Complete...", "Norvanta Reminder...", NV_MB_INFORMATION);
  }
  // Without the reminder the status bar says what the pass did.
  std::string status = failed ? std::string("Service Line Calculation Failed...") : counted;
  if (!failed && !not_sized.empty()) {
    // The status bar has room for one name, so the first failure stands for the rest: with three
    // failures it ends in the first link, its reason in brackets and "And 2 More".
    status +=
        " - " + apart + ": " + not_sized[0].first + " (" + UK_Sizing_Message(not_sized[0].second, modes[0]);
    status += not_sized.size() > 1 ? ") And " + std::to_string(not_sized.size() - 1) + " More" : ")";
  }
  nv::shell::Show_Status(status);
}

}  // namespace

void Note_Service_Outcome(const std::string& link, int16_t code) {
  DesignState& d = design_state();
  const std::string& model = nv::shell::settings_globals().Current_Model;
  // Link IDs mean something only within their model, so the first outcome noted for another model
  // empties the list.
  if (d.Failed_Services_Model != model) {
    d.Failed_Services.clear();
    d.Failed_Services_Model = model;
  }
  // Only negative codes are kept, and a later success removes the entry, so a listed link is one
  // whose latest noted sizing failed.
  if (code < 0)
    d.Failed_Services[link] = code;
  else
    d.Failed_Services.erase(link);
}

int16_t Service_Failure(const std::string& link) {
  const DesignState& d = design_state();
  // This function only reads, so a list from another model is ignored, not emptied. The 0 cannot
  // be mistaken for a stored code, since those are all negative.
  if (d.Failed_Services_Model != nv::shell::settings_globals().Current_Model) return 0;
  const auto it = d.Failed_Services.find(link);
  return it == d.Failed_Services.end() ? int16_t(0) : it->second;
}

void Calc_All_UK_Services() { calc_all_pass(nv::data::kAttLinkedUK, false); }
void Calc_All_US_Services() { calc_all_pass(nv::data::kAttLinkedUS, true); }

void Create_DM_BOM() {
  const std::string model = nv::shell::settings_globals().Current_Model;
  const int16_t dm = method();
  // The question comes up only when a bill already exists; without one the code goes straight to
  // creating it. Declining opens the existing bill, except under method 104, which just returns.
  if (nv::model::File_Exists(model + ".bom.csv") != 0 &&
      nv::platform::msg_box("Bill Of Materials Already Exists - Recreate It Now...", "Norvanta Message...",
                            NV_MB_YESNO | NV_MB_QUESTION) != NV_ID_YES) {
    if (dm == 104) return;
    if (dm == 100) design_state().BOM_Viewer_Kind = 1.0f;
    if (dm == 102) design_state().BOM_Viewer_Kind = 2.0f;
    design_seams().ViewBOM();
    return;
  }
  if (dm == 100) design_seams().Create_UK_BOM(model);
  if (dm == 102) design_seams().Create_US_BOM(model);
}

void Clear_Service_Results(int16_t keep_first_size, int32_t customer) {
  for (int16_t n = 1; n <= kServiceSets; ++n) {
    // With keep_first_size set, SIZE_1 survives while P1, P2 and VEL are still zeroed in every
    // set, the first included. Sizes are cleared to empty text, results to the number 0.
    if (n != 1 || keep_first_size == 0) att_set(kSegCust, family_field("SIZE", n), std::string());
    for (const char* f : {"P1", "P2", "VEL"}) att_set(kSegCust, family_field(f, n), 0.0);
  }
  Clear_Composite_Results(customer);
}

void Fill_Size_OK_List(nv::lists::ListControl& list, const std::string& key, int16_t clear) {
  if (clear != 0) list.clear();
  std::string k = key;
  // Makes the key match in either case, so "size_ok" fills the list too. The unsigned char
  // parameter matters because toupper is undefined for negative values. A key that does not match
  // still leaves the list emptied when clear is set.
  std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  if (k != "SIZE_OK") return;
  const char* names[4] = {"No", "Mains", "Services", "Both"};
  for (int i = 0; i < 4; ++i) list.add_item(names[i], i);
}

std::string Get_Segment_Field(int16_t segment, const std::string& family, int16_t kind) {
  const int16_t sets = field_set_count(kind);
  // The first set whose index matches wins. Empty text can mean that no set holds the segment or
  // that the field itself is blank.
  for (int16_t n = 1; n <= sets; ++n)
    if (att_num(kind, family_field("SEG_IDX", n)) == segment) return att_text(kind, family_field(family, n));
  return "";
}

int16_t Order_Segment_Sets(std::vector<int16_t>& segments, std::vector<int16_t>& sets, int16_t kind) {
  // Element 0 is a placeholder that makes both lists count from 1. If SEG_IDX_1 is 2, SEG_IDX_3 is
  // 1 and the others are 0, segments ends as 0, 1, 2, sets as 0, 3, 1, and the count is 2.
  segments.assign(1, 0);
  sets.assign(1, 0);
  const int16_t highest = field_set_count(kind);
  for (int16_t n = 1; n <= highest; ++n) {
    const int32_t s =
        nv::shell::Text_To_Int16(nv::data::Get_Att_Field_Text(kind, family_field("SEG_IDX", n)));
    if (s == 0) continue;
    segments.push_back(int16_t(s));
    sets.push_back(n);
  }
  // A record with no set in use is treated as one segment held in set 1, so the count returned is
  // at least 1.
  if (segments.size() == 1) {
    segments.push_back(1);
    sets.push_back(1);
  }
  const size_t count = segments.size() - 1;
  for (size_t i = 1; i < count; ++i)
    for (size_t j = i + 1; j <= count; ++j)
      if (segments[j] < segments[i]) {
        // Both lists are swapped together, so that sets[i] still names the field set of
        // segments[i].
        std::swap(segments[i], segments[j]);
        std::swap(sets[i], sets[j]);
      }
  return int16_t(count);
}

std::string Row_Caption_Prefix(const std::string& caption) {
  const size_t at = caption.find(" - ");
  // The three characters of the separator stay in the prefix: "Size - 2" gives "Size - ". Only the
  // first separator counts, and a caption without one comes back whole.
  return at == std::string::npos ? caption : caption.substr(0, at + 3);
}

void Refresh_Pipe_Seg_Lengths(int32_t pipe) {
  nv::platform::FlexGrid* g = nv::editor::panel_grid();
  if (!g) return;
  PipeLengths lengths{};
  Calc_Pipe_Seg_Lengths(pipe, lengths);
  // Row 0 and the last row are left alone.
  for (int32_t r = 1; r < g->Rows() - 1; ++r) {
    const std::string caption = g->TextMatrix(r, 0);
    const size_t at = caption.find("Pipe Length -");
    // The text searched for is 13 characters long, so an offset of 14 skips the space after it:
    // "Pipe Length - 3" yields '3' and so lengths[3]. A caption that ends before that character is
    // passed over.
    if (at == std::string::npos || at + 14 >= caption.size()) continue;
    // Only a segment digit names a length: element 0 is the count.
    const char c = caption[at + 14];
    if (c < '1' || c > '5') continue;
    g->setTextMatrix(r, 1, nv::tables::format_number(lengths[size_t(c - '0')], nv::shell::Get_Num_Format(2)));
  }
}

}  // namespace nv::analysis::design
