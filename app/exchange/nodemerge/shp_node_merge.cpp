/*
 * Merges a point shapefile into nodes that already exist, in two passes. The first walks the .shp
 * records, scales and shifts each point, looks for a node near it and notes the result in a map by
 * record number. The second goes through the .dbf rows, finds each row's node in that map and
 * writes the assigned fields to it. The passes meet only in the map, so every record needs an
 * entry, matched or not. The run ends with a note of the settings used and the counts in the
 * import log.
 */
#include "exchange/nodemerge/shp_node_merge.h"

#include "platform/private_files.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "base/geometry_helpers.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editing/edit_nodes.h"
#include "editing/undo_journal.h"
#include "editwin/coord_entry.h"
#include "exchange/csv/csv_import.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/import_stamp.h"
#include "exchange/import_tools.h"
#include "exchange/nodemerge/node_merge_spec.h"
#include "exchange/shp/shp_messages.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/gis/dbf.h"
#include "store/gis/exports_dbf.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

// None of these three readers checks bounds: the caller must know that the bytes from at onward
// are there. The copy by memcpy allows any alignment.
int32_t le32(const std::string& b, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return int32_t(v);
}
// Shapefile record headers are big-endian while their contents are little-endian, hence two
// readers. The bytes are widened to unsigned first, so that shifting a high byte by 24 cannot
// overflow a signed int.
int32_t be32(const std::string& b, size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return int32_t(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]));
}
double le_double(const std::string& b, size_t at) {
  double v = 0;
  std::memcpy(&v, b.data() + at, 8);
  return v;
}
// Point, PointZ and PointM. All three begin with the type, X and Y at the same offsets, so one
// piece of code reads them all.
bool point_type(int32_t t) { return t == 1 || t == 11 || t == 21; }

// False, having said why, when the table cannot be read whole, lacks a
// field a row names, or has another count of rows than the main file has
// records.
bool attribute_table_usable(nv::store::DbfTable* t, const std::string& dbf,
                            const std::vector<NodeMergeRow>& rows, int32_t table_rows, int32_t shapes,
                            const std::string& shp) {
  // This test comes first because the field search below uses t.
  if (!t || t->FieldCount == 0 || t->CutShort) {
    nv::platform::msg_box(msg::unreadable_table(dbf), msg::kTitleError, NV_MB_CRITICAL);
    Import_Log_Line(msg::kLogErrorHead + msg::unreadable_table(dbf), "", "", 1);
    return false;
  }
  // The first missing field ends the check, so one message is shown even when several are missing.
  // Names are compared in upper case, as they are when the values are read.
  for (const NodeMergeRow& row : rows) {
    const std::string field = nv::platform::ascii_upper(row.source);
    if (nv::store::FindDBFField(*t, field.c_str()) >= 0) continue;
    nv::platform::msg_box(msg::assigned_field_missing(field, row.caption), msg::kTitleError, NV_MB_CRITICAL);
    Import_Log_Line(msg::assigned_field_missing_log(field, row.caption), "", "", 1);
    return false;
  }
  // Each record of the main file has its row: nodes past the table's end
  // would keep their values unseen, and rows past the last record would
  // be dropped unseen.
  if (table_rows != shapes) {
    const std::string text = msg::short_table(dbf, table_rows, shp, shapes);
    nv::platform::msg_box(text, msg::kTitleError, NV_MB_CRITICAL);
    Import_Log_Line(msg::kLogErrorHead + text, "", "", 1);
    return false;
  }
  return true;
}

// Every tenth record the window runs; true when a stop arrived.
bool pause(int32_t j) { return csv_record_pause(j); }

}  // namespace

// Nodes are looked up only in mode 1; in another mode every record maps to 0 and no node is
// changed. The table is opened only when att_table is 1.
void Import_SHP_Node(std::string& path, int16_t mode, int16_t att_table, int16_t /*zero*/) {
  auto& g = nv::shell::settings_globals();
  const std::string ini = g.Settings_Folder + "shpimp_n.ini";
  if (nv::model::File_Exists(ini, 0) == 0) {
    Import_Log_Line(msg::kLogErrorHead, g.Settings_Folder, "shpimp_n.ini Not Found!", 1);
    g.Dialog_Result = -1;
    return;
  }
  NodeMergeOptions o;
  read_node_merge_options(ini, o);
  // This has to follow the read, which sets the rule from the file. The sign setting still applies
  // to the load.
  o.load = 1;  // a shapefile's base load always replaces the node's
  std::string unit;
  // The setting is in model length units but the search compares coordinates, so it is converted.
  // o.tolerance keeps the user's figure for the note.
  const float tolerance = float(nv::shell::Length_To_Coord_Units(o.tolerance, unit, import_latitude()));
  // The .shp and .dbf names are both built from this base, whatever extension the given path has.
  const std::string base = nv::model::Strip_Extension(path);
  nv::platform::InputFile f(nv::model::find_file_on_disk(base + ".shp"), std::ios::binary);
  if (!f) {
    g.Dialog_Result = -1;
    return;
  }
  // The file is held in memory whole, so each offset can be tested against its size. The main
  // header takes 100 bytes, with the shape type at byte 32.
  const std::string shp((std::istreambuf_iterator<char>(f)), {});
  // Only points have a place of their own: another shape's box corner is no
  // node's place.
  if (shp.size() < 100 || !point_type(le32(shp, 32))) {
    nv::platform::msg_box("Wrong Type Shapefile...", msg::kTitleError, NV_MB_OK | NV_MB_CRITICAL);
    return;
  }
  nv::editor::Init_Node_Record(0, 0);

  // The dummy first entry makes record numbers usable as indexes; a node of 0 means no match.
  std::vector<int32_t> map(1, 0);  // record j -> its node
  bool invalid = false;
  int32_t found = 0, j = 0;
  // Each way out of the walk after this point has to pass EndLocationSearch, the early stop
  // included.
  BeginLocationSearch(tolerance);
  // The 8 bytes are the record header, which must be complete before its length is read.
  for (size_t at = 100; at + 8 <= shp.size();) {
    ++j;
    // A stop here comes before any attribute value has been written to a node.
    if (pause(j)) {
      EndLocationSearch();
      return;
    }
    const int64_t words = be32(shp, at + 4);
    // The length counts 16-bit words without the header. A plain point has 10 words, so a record
    // at 100 is followed by one at 100 + 8 + 20 = 128. The sum is 64-bit because a damaged length
    // could overflow 32 bits.
    const int64_t next = int64_t(at) + 8 + 2 * words;
    int32_t node = 0;
    // Ten words are the 20 bytes of type, X and Y, the least that can be read here. The type is
    // tested again for each record, since a shapefile may hold null shapes among its points; such
    // a record gets no node.
    if (words >= 10 && next <= int64_t(shp.size()) && point_type(le32(shp, at + 8))) {
      const double x = Scale_Offset(o.scale, o.shift_x, le_double(shp, at + 12));
      const double y = Scale_Offset(o.scale, o.shift_y, le_double(shp, at + 20));
      if (!Import_Point_Fits(x, y, std::to_string(j)))
        node = 0;  // no place to match
      else if (nv::editor::Check_X_Range(x) != 0 || nv::editor::Check_Y_Range(y) != 0)
        invalid = true;
      else if (mode == 1)
        node = FindNodeFuzzy(x, y, tolerance);
    }
    if (node > 0) ++found;
    // Records without a node are added too; leaving one out would give every later table row the
    // node of its neighbour.
    map.push_back(node);
    // A record whose length runs back or past the end ends the walk.
    if (words < 0 || next <= int64_t(at)) break;
    // The position moves on by at least the 8 header bytes, so even records of zero length cannot
    // hold the loop. A length past the end of the file makes the loop condition fail.
    at = size_t(next);
  }
  EndLocationSearch();

  int16_t undo = 1;
  if (att_table == 1) {
    Import_Log_Line("", "", "Processing Attribute File", 0);
    int16_t h = 0;
    const int32_t records = DBFOpen((base + ".dbf").c_str(), &h);
    // The table is read whole, with every field assigned, or not at all.
    nv::store::DbfTable* t = records >= 0 && h > 0 ? nv::store::dbf_table(h) : nullptr;
    // The table is checked before the first node is touched, so a refused one changes nothing.
    // With no rows assigned there is no field to check and the test is skipped.
    if (!o.rows.empty() && !attribute_table_usable(t, base + ".dbf", o.rows, records, j, base + ".shp")) {
      // Once opened, the table is closed on each way out: here, on a stop and after the last row.
      if (h > 0) DBFClose(h);
      g.Dialog_Result = -1;
      return;
    }
    if (records >= 0 && h > 0) {
      for (int32_t r = 0; r < records; ++r) {
        // A stop here leaves the nodes already written with their new values and skips the note
        // and the closing log lines.
        if (pause(r + 1)) {
          DBFClose(h);
          return;
        }
        // Table rows count from 0 and records from 1, so row 0 belongs to map[1]. The size test
        // matters when no rows are assigned, as the two counts have not been compared then.
        const int32_t node = size_t(r + 1) < map.size() ? map[size_t(r + 1)] : 0;
        if (node <= 0) continue;
        // Saved before the first write, so that the undo entry holds the old values.
        nv::editor::Undo_Save_Node(node, undo, 0);
        const auto field_text = [&](const NodeMergeRow& row) {
          // The extra byte stays zero behind the 256 blanks and ends the text.
          char text[257] = {};
          std::memset(text, ' ', 256);
          DBFGetRec(h, r, 0, nv::platform::ascii_upper(row.source).c_str(), text);
          return nv::shell::Buffer_To_Text(text, 0);
        };
        // The strings are declared outside the loop because x and y point to them afterwards. A
        // pointer left null tells the check that the record gives no such coordinate. If two rows
        // feed X, the later one counts, as it does in the writing.
        std::string xt, yt;
        const std::string *x = nullptr, *y = nullptr;
        for (const NodeMergeRow& row : o.rows) {
          if (row.code == 321) xt = field_text(row), x = &xt;
          if (row.code == 322) yt = field_text(row), y = &yt;
        }
        // Decided once for the pair and before any write, since the check may read the node's
        // present coordinates. A refused place holds back X and Y only; the other fields are still
        // written.
        const bool place = merged_place_fits(node, x, y, o, std::to_string(r + 1));
        for (const NodeMergeRow& row : o.rows)
          if (place || (row.code != 321 && row.code != 322))
            write_merged_node_value(node, row.code, field_text(row), o, std::to_string(r + 1), row.source);
        // The low 16 bits are read as a signed number, so a state with its top bit set, such as
        // 0xFFFF for -1, is negative and left as it is. Otherwise the field becomes 1.
        if (int16_t(GetNdtChanged(node) & 0xFFFF) >= 0) SetNdtVal(node, 332, "", 1);
        // Comes after the writes, when the node's X and Y are final.
        UpdateNXY(node, 1);
      }
      DBFClose(h);
    }
  }
  // Counts the records walked in the .shp, matched or not.
  exchange_log().Record_Status = std::to_string(j);
  if (invalid) Import_Log_Line("", "", "***At Least One Node Record Had Invalid Coordinate Values", 0);
  std::string note = "\r\n" + import_today() + " - Node Data merged From Shape File: " + path +
                     "\r\n   Source File Ddated: " + import_file_date(base + ".shp") +
                     "\r\n   Fuzzy Tolerance: " + nv::platform::vb_cstr_single(o.tolerance) + " " +
                     nv::shell::model_values().Unit_Names[2] +
                     "\r\n   The Following Attribute Data Fields Were Assigned:";
  // The fields are listed in the order they are written, so a Load Known row comes last wherever
  // it stood in the dialog.
  for (const NodeMergeRow& row : o.rows)
    note += "\r\n   " + nv::platform::ascii_upper(row.source) + " = " + node_merge_label(row.code, true);
  append_import_note(note + "\r\n");
  // A shapefile's elevation row is code 345: it is the item Elevation.
  std::vector<int32_t> codes;
  for (const NodeMergeRow& row : o.rows) codes.push_back(row.code == 345 ? 313 : row.code);
  const std::string unassigned = Log_Unmerged_Items("NI", codes);
  // The outcome word depends on matches alone: one matched record is enough, whatever its fields
  // wrote.
  Import_Log_Line("", "", "Node " + import_mode_word(mode) + " " + msg::outcome_word(found > 0) + unassigned,
                  0);
  Import_Log_Line("", "", "0 New Nodes Added", 0);
  Import_Log_Line("", "", std::to_string(found) + " Existing Nodes Found & Updated", 0);
}

}  // namespace nv::exchange
