/*
 * Rebuilds old attribute files as linked dBase tables with one row per item of the current model.
 * Each converter describes its table in an AttFrame and passes a body that fills one row;
 * convert_att_file does the rest: settings, empty table, loop, log and final write. Bodies read
 * old records by number but take the link text from the model, so its customers and links must
 * exist before a converter runs. Dialog_Result is shared state that carries both the table maker's
 * outcome and a cancel during the loop.
 */
#include "exchange/v70/v70_attributes.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "data/attributes/att_tables.h"
#include "data/attributes/att_types.h"
#include "data/attributes/data_lists.h"
#include "data/attributes/ddf_file.h"
#include "editing/edit_customers.h"
#include "editing/edit_pipes.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/v70/att_conversion.h"
#include "exchange/v70/v70_records.h"
#include "platform/dbtable/table.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::model::v70 {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreated = "Linked Attribute File Created";
constexpr const char* kRenameFailed = "Unable To Rename Temporary Database File";

// Two decimals with a point, whatever the system's decimal mark.
std::string two_decimals(float v) {
  // The largest float has 39 digits before the point, so sign, point and decimals fit in the
  // buffer; 12.5 gives 12.50.
  char b[64];
  auto r = std::to_chars(b, b + sizeof b, double(v), std::chars_format::fixed, 2);
  return std::string(b, r.ptr);
}

// The error code overload does not throw, and a file that is not there is no error, so this can be
// called whether or not the file exists.
void remove_quietly(const std::string& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

// The comment of an attribute record: blank when there is none or its
// number lies outside the comment file.
std::string comment_of(const Records70* comments, int32_t n) {
  // The number is tested before the read: with 20 comments, 1 to 20 are read, while 0 and 21 give
  // a blank.
  if (comments == nullptr || n < 1 || n > comments->count()) return "";
  const Att_Comment_Record c = comments->get<Att_Comment_Record>(n);
  return comment_text(c.text, sizeof c.text);
}

}  // namespace

// Without a format or precision, to_chars writes the shortest text that reads back as the same
// value, with a point in every locale.
std::string num_text(double v) {
  char b[64];
  auto r = std::to_chars(b, b + sizeof b, v);
  return std::string(b, r.ptr);
}
// A float needs its own overload: 0.1f gives 0.1 here, but widened to double it would give
// 0.10000000149011612.
std::string num_text(float v) {
  char b[64];
  auto r = std::to_chars(b, b + sizeof b, v);
  return std::string(b, r.ptr);
}

// Returns 0 only when the loop ran to its end and the target was written. A missing template or a
// failed table structure returns before the target is touched; later failures give -1 but still
// write the target.
int16_t convert_att_file(const AttFrame& fr, const std::string& old_model, const std::string& new_model,
                         int32_t items, const AttBody& body) {
  auto& g = nv::shell::settings_globals();
  const std::string templ = g.Definitions_Folder + fr.templ;
  if (File_Exists(templ, 0) == 0) return -1;
  nv::data::AttKindState& k = nv::data::att_state().kinds[std::size_t(fr.kind)];
  nv::data::Att_Settings& s = k.settings;
  const std::string target = new_model + fr.ext;
  // These settings are shared state and are filled before the outcome is known, so after a later
  // -1 they still name the new table until the caller resets them.
  s.File_Type = fr.file_type;
  s.File_Name = target;
  s.Key_Field = "LINK_ID";
  s.Desc_Field = "ADDRESS";
  // Kind 0 is the customers' table, which has a load field; the links' table has update settings
  // instead.
  if (fr.kind == 0) {
    s.Load_Field = fr.load_field;
    s.Load_Units.clear();
  } else {
    s.SQL_Text.clear();
    s.Update_By = 0;
    s.Update_Field_1 = "0";
    s.Update_Field_2 = "0";
    s.Zero_Loads = 0;
  }
  s.Link_On = 1;
  s.Field_Count = nv::data::Read_DDF_File(templ, k.Field_Defs);
  nv::data::Load_Att_Data_Lists(fr.kind);

  // Built beside the target, so that the final rename stays on one disk.
  const std::string temp = nv::shell::Get_Path_Folder(target) + "dbfxtemp.dbf";
  remove_quietly(temp);
  // The table maker answers through Dialog_Result, which the loop below reads as a cancel. The
  // earlier value is put back so that the maker's answer is not taken for one.
  const int16_t asked = g.Dialog_Result;
  nv::data::Make_Att_DB_File(temp, 9, k.Field_Defs, s.Field_Count);
  const bool made = g.Dialog_Result == 0;
  g.Dialog_Result = asked;
  nv::dbtable::Table t;
  const bool table_ok = made && nv::dbtable::read_dbf(temp, t);
  // The file on disk only supplies the field structure; rows are added to the table in memory.
  // Both it and its .dbt companion go before the result is tested, so a failure leaves neither
  // behind.
  remove_quietly(temp);
  remove_quietly(temp.substr(0, temp.size() - 4) + ".dbt");
  if (!table_ok) return -1;

  int16_t result = 0;
  Records70 old, comments;
  bool have_comments = false;
  // A missing or unreadable old file does not return here: the result becomes -1 and the target is
  // still written, without converted rows.
  if (File_Exists(old_model + fr.old_ext, 0) == 0) {
    if (fr.missing_line != nullptr) nv::exchange::Import_Log_Line(fr.missing_line, "", "", 1);
    result = -1;
  } else if (!old.open(old_model + fr.old_ext, fr.record_size)) {
    result = -1;
  } else {
    // Comments are optional: if their file is missing or does not open, the body gets a null
    // pointer and the conversion goes on.
    have_comments = fr.comments && File_Exists(old_model + ".cmt", 0) != 0 && comments.open(old_model + ".cmt", 500);
    bool cancelled = false;
    RowValuesNotHeld not_held;
    for (int32_t i = 1; i <= items; ++i) {
      // Events and the cancel flag are looked at on every tenth item, before its row is made: a
      // cancel seen at item 20 leaves 19 rows.
      if (i % 10 == 0) {
        nv::platform::process_events();
        if (g.Dialog_Result != 0) {
          cancelled = true;
          break;
        }
        nv::exchange::exchange_log().Record_Status = std::to_string(i);
      }
      RowValues row(t, not_held);
      body(i, old, have_comments ? &comments : nullptr, row);
      t.add_row(row.take());
    }
    // What a field could not hold is said once per field, with its count.
    for (const auto& [field, n] : not_held.cut)
      nv::exchange::Import_Log_Line("Attribute Field " + field + ": " + std::to_string(n) +
                                        (n == 1 ? " Value Cut" : " Values Cut") + " To The Field's Width",
                                    "", "", 1);
    for (const auto& [field, n] : not_held.emptied)
      nv::exchange::Import_Log_Line("Attribute Field " + field + ": " + std::to_string(n) +
                                        (n == 1 ? " Value" : " Values") + " The Field Cannot Hold Left Empty",
                                    "", "", 1);
    // A cancelled table keeps its rows but is not attached as complete.
    if (cancelled) {
      result = -1;
    } else {
      // The loop reports only multiples of ten, so with 25 items it stops at 20; this shows the
      // full count.
      nv::exchange::Show_Record_Progress(items, items);
      nv::exchange::Import_Log_Line("", "", kCreated, 0);
    }
  }
  // Written through a temporary file and a rename in the target's folder;
  // a target that cannot be replaced is reported, never left as success.
  if (!nv::dbtable::write_dbf(target, t)) {
    nv::platform::msg_box(kRenameFailed, "Norvanta Error...", NV_MB_CRITICAL);
    result = -1;
  }
  return result;
}

// The field may fill its whole width without a terminator, so it is copied by width and then cut
// at the first null, if there is one. Trimming comes after line breaks turn into blanks, so breaks
// at either end vanish too, while a carriage return and line feed inside the text leave two
// blanks.
std::string comment_text(const char* record, std::size_t width) {
  std::string s(record, width);
  s = s.substr(0, s.find('\0'));
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Changes the model as well as building the table: each customer's load, load units, unit factor
// and field 421 are set from its old record.
int16_t Convert_Cust_Att_4x(const std::string& old_model, const std::string& new_model) {
  char none[64] = {};
  const auto items = static_cast<int32_t>(GetCdtVal(0, none, 448));
  const AttFrame fr{0, 6, "tv_4x_c.ddf", ".cdb", ".tvf", sizeof(Cust_Att_Record_4x), true,
                    "Error - Tovaris Customer Attribute File Not Found!", "TOTAL_Q"};
  return convert_att_file(fr, old_model, new_model, items,
                 [](int32_t i, const Records70& old, const Records70* comments, RowValues& row) {
                   // Customer i reads record i directly; links instead go through their internal
                   // ID.
                   const auto r = old.get<Cust_Att_Record_4x>(i);
                   const std::string comment = comment_of(comments, r.comment);
                   const std::string link = nv::editor::Get_Cust_Str(i, 422);
                   const std::string q_unit = trimmed(r.q_unit), u_unit = trimmed(r.u_unit);
                   SetCdtVal(i, 405, nv::shell::Make_Dll_Buffer(q_unit).c_str(), 0);
                   float heating = 0;
                   SetCdtVal(i, 444, "", nv::shell::Get_Unit_Factor("QUS", q_unit, heating));
                   const double e = nv::shell::Get_Unit_Factor("EUS", u_unit);
                   // The sum is negated here and negated back where it is used: 2 x 50 plus 1 x 30
                   // with a factor of 0.5 gives -65, stored as 65. A total that is not finite
                   // becomes 0 in both the model and the row.
                   const double l = -(double(r.heat_q) * r.heat_u + double(r.dom_q) * r.dom_u +
                                      double(r.other_q) * r.other_u) *
                                    e;
                   // The model's load is positive: the old total, in the load units.
                   SetCdtVal(i, 404, "", std::isfinite(l) ? -l : 0);
                   SetCdtVal(i, 421, "", r.units);
                   // The table has one load unit setting, taken from the first customer; each row
                   // keeps its own unit in Q_UNIT. With no customers it stays empty, as the frame
                   // cleared it.
                   if (i == 1) nv::data::att_state().kinds[0].settings.Load_Units = q_unit;
                   row.set("LINK_ID", nv::shell::Buffer_To_Text(link));
                   set_text(row, "ADDRESS", r.address);
                   set_text(row, "ALIAS", r.alias);
                   set_stored(row, "TYPE", r.type);
                   // Only a capital Y gives YES; a blank or any other character gives NO.
                   row.set("CALCULATE", std::string(r.calculate == 'Y' ? "YES" : "NO"));
                   row.set("HEAT_Q", r.heat_q);
                   row.set("HEAT_U", r.heat_u);
                   row.set("DOM_Q", r.dom_q);
                   row.set("DOM_U", r.dom_u);
                   row.set("OTHER_Q", r.other_q);
                   row.set("OTHER_U", r.other_u);
                   // This is the load field named in the frame, so it must hold the same total as
                   // field 404.
                   row.set("TOTAL_Q", num_text(std::isfinite(l) ? -l : 0.0));
                   row.set("Q_UNIT", q_unit);
                   row.set("U_UNIT", u_unit);
                   set_text(row, "LINE1_SIZE", r.line1_size);
                   row.set("LINE1_LEN", r.line1_len);
                   row.set("LINE1_TP", r.line1_tp);
                   row.set("LINE1_RQDP", r.line1_rqdp);
                   set_stored(row, "LINE1_DATE", r.line1_date.text);
                   set_text(row, "LINE2_SIZE", r.line2_size);
                   row.set("LINE2_LEN", r.line2_len);
                   row.set("LINE2_TP", r.line2_tp);
                   row.set("LINE2_RQDP", r.line2_rqdp);
                   set_stored(row, "LINE2_DATE", r.line2_date.text);
                   set_text(row, "YARD_SIZE", r.yard_size);
                   row.set("YARD_LEN", r.yard_len);
                   set_stored(row, "YARD_DATE", r.yard_date.text);
                   set_stored(row, "P_UNIT", r.p_unit);
                   // The column order must match the six calls below: k = 1 with column 3 writes
                   // reg_setp[1] to REG2_SETP.
                   static const char* const kReg[3][6] = {
                       {"REG1_SIZE", "REG1_ORIF", "REG1_SPRG", "REG1_SETP", "REG1_MODE", "REG1_DATE"},
                       {"REG2_SIZE", "REG2_ORIF", "REG2_SPRG", "REG2_SETP", "REG2_MODE", "REG2_DATE"},
                       {"REG3_SIZE", "REG3_ORIF", "REG3_SPRG", "REG3_SETP", "REG3_MODE", "REG3_DATE"}};
                   for (int k = 0; k < 3; ++k) {
                     set_text(row, kReg[k][0], r.reg_size[k], 10);
                     set_text(row, kReg[k][1], r.reg_orif[k], 10);
                     set_text(row, kReg[k][2], r.reg_sprg[k], 10);
                     set_text(row, kReg[k][3], r.reg_setp[k], 10);
                     set_text(row, kReg[k][4], r.reg_mode[k], 10);
                     set_stored(row, kReg[k][5], r.reg_date[k].text);
                   }
                   set_text(row, "MTR_SIZE", r.mtr_size);
                   row.set("MTR_PRESS", r.mtr_press);
                   set_text(row, "MTR_NUMBER", r.mtr_number);
                   row.set("MTR_FACTOR", r.mtr_factor);
                   row.set("BASE_PRESS", r.base_press);
                   row.set("BASE_TEMP", r.base_temp);
                   set_stored(row, "MTR_DATE", r.mtr_date.text);
                   row.set("COMMENTS", comment);
                 });
}

// Fills the links' table only; unlike the customer conversion, it sets nothing in the model.
int16_t Convert_Pipe_Att_4x(const std::string& old_model, const std::string& new_model) {
  char none[64] = {};
  const auto items = static_cast<int32_t>(GetPdtVal(0, none, 100));
  const AttFrame fr{1, 6, "tv_4x_p.ddf", ".pdb", ".att", sizeof(Pipe_Att_Record_4x), true,
                    "Error - Tovaris Pipe Attribute File Not Found!", ""};
  return convert_att_file(fr, old_model, new_model, items,
                 [](int32_t i, const Records70& old, const Records70* comments, RowValues& row) {
                   // A link is made with the internal ID of its old record, which
                   // stays the record's number when a bad link was left out.
                   char none[64] = {};
                   // If record 2 of three was left out, the second link has ID 3 and reads record
                   // 3, not 2. The link's own number serves only when the ID is not positive.
                   const auto id = static_cast<int32_t>(GetPdtVal(i, none, 1));
                   const auto r = old.get<Pipe_Att_Record_4x>(id > 0 ? id : i);
                   row.set("LINK_ID", nv::shell::Buffer_To_Text(nv::editor::Get_Pipe_Str(i, 43)));
                   row.set("ADDRESS", std::string());
                   set_text(row, "ALIAS", r.alias);
                   set_text(row, "PIPE_SPEC", r.pipe_spec);
                   row.set("TEST_P", r.test_p);
                   set_text(row, "TEST_MEDM", r.test_medm);
                   row.set("TEST_DUR", r.test_dur);
                   set_text(row, "TEST_DATE", r.test_date);
                   row.set("CLASS_LOC", text_of(&r.class_loc, 1));
                   // P and 0 give Plastic; every other code, a blank included, gives Steel.
                   const std::string material = text_of(&r.material, 1);
                   row.set("PIPE_MTRL", std::string(material == "P" || material == "0" ? "Plastic" : "Steel"));
                   static const std::map<std::string, std::string> kOther = {
                       {"1", "None"}, {"2", "192.14"}, {"3", "Offshore"}, {"4", "Platform"}};
                   // Code 2 gives 192.14; a code outside the list leaves the column unset.
                   const auto o = kOther.find(text_of(&r.other_class, 1));
                   if (o != kOther.end()) row.set("CLASS_OTHR", o->second);
                   row.set("MAOP_SEG", two_decimals(r.maop_seg));
                   row.set("MAOP_SYS", two_decimals(r.maop_sys));
                   row.set("P_UNITS", std::string("Psi"));
                   row.set("COMMENTS", comment_of(comments, r.comment));
                 });
}

}  // namespace nv::model::v70
