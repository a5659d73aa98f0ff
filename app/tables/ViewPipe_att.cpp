// The attribute cells of the pipe table's second tab: a click opens the
// data list of a coded field or the text box; a commit writes the field of
// the pipe's attribute record, which the pipe's undo step keeps a copy of.
#include <QComboBox>
#include <QLineEdit>

#include "base/text_conversion.h"
#include "editing/undo_journal.h"
#include "platform/dbtable/table.h"
#include "platform/num_text.h"
#include "proptables/table_seams.h"
#include "tables/ViewPipe.h"
#include "tables/att_link.h"
#include "tables/fnct_report.h"

namespace nv::tables {

using nv::platform::vb_val;

void ViewPipe::Att_Cell_Click(int16_t tab, int32_t record, int32_t code) {
  const AttSettings& att = Att_Settings_Of(1);
  const size_t k = static_cast<size_t>(code - 2000);
  if (k >= 1 && k < att.definitions.size() && !att.definitions[k].data_list.empty()) {
    grd_lst_->clear();
    att_fill_list_combo(grd_lst_, att.definitions[k].data_list, 1, 1);
    open_editor(tab, kEditorList, record);
  } else {
    grd_dat_->clear();
    open_editor(tab, kEditorText, record);
  }
}

int16_t ViewPipe::Save_Att_Data(int16_t tab, int32_t record, int32_t code, const std::string& text,
                                int32_t entry) {
  auto& s = table_seams();
  const AttSettings& att = Att_Settings_Of(1);
  const int16_t t = att.Att_File_Type;
  if (!(t == 6 || t == 7 || t == 9)) return 0;
  if (att_find_record(1, nv::shell::Buffer_To_Text(s.Get_Pipe_Str(record, 43))) == 0) return 0;
  const size_t k = static_cast<size_t>(code - 2000);
  if (k < 1 || k >= att.definitions.size()) return 0;
  const AttDefinition& d = att.definitions[k];
  std::string shown = text;
  // A number column takes a number only: the cell keeps its value otherwise.
  const bool coded = d.type == 3 && !d.data_list.empty();
  double number = 0;
  if (nv::dbtable::is_number_type(d.type) && !coded &&
      !nv::shell::typed_cell_number(text, number, d.display_text))
    return 0;
  int16_t step = 1;
  nv::editor::Undo_Save_Pipe(record, step, 0);
  // The journal keeps its copy of the row first; the row is found again after.
  if (att_find_record(1, nv::shell::Buffer_To_Text(s.Get_Pipe_Str(record, 43))) == 0) return 0;
  bool as_typed = true;
  switch (d.type) {
    case 4:
    case 6:
    case 7:
    case 19:
    case 20:
    case 21:
      as_typed = att_update_field(1, d.name, "", number, true);
      break;
    case 3:
      if (coded)
        as_typed = att_update_field(1, d.name, "", static_cast<int16_t>(entry), true);
      else
        as_typed = att_update_field(1, d.name, "", number, true);
      break;
    default:
      // A text too long is refused with words, never cut to fit.
      as_typed = att_update_field(1, d.name, shown, 0, false);
      break;
  }
  FlexGrid* g = grd_[tab == 1 ? 1 : 0];
  if (static_cast<int32_t>(vb_val(g->TextMatrix(st.Edit_Row, 0))) == record) {
    // A value refused or held otherwise: the row shows what the table holds.
    if (as_typed)
      g->setTextMatrix(st.Edit_Row, st.Edit_Col, shown);
    else
      repaint_edit_row(tab, record);
  }
  return 0;
}

}  // namespace nv::tables
