/*
 * Prints a table window's grid as a paged report and saves the same grid as a CSV file. Both walk
 * either a one-based list of record numbers, whose slot 0 holds the count, or (printing only) the
 * grid's own rows. For each record the attribute row and its segment indexes are looked up first,
 * then the view's Set_Col_Text gives the text of each column from them. Printing measures and
 * widens the columns, splits them into blocks that fit the paper, and then repeats each page's
 * rows once per block. Printer calls run as steps that can be retried or cancelled, and one
 * closing routine restores the grid's cursor.
 */
#include "tables/grid_report.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "base/model_store_calls.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "output/printing/grid_print.h"
#include "output/printing/print_state.h"
#include "platform/ansi.h"
#include "platform/kept_files.h"
#include "platform/num_text.h"
#include "platform/private_files.h"
#include "platform/qt/report_printer.h"
#include "platform/ui_hooks.h"
#include "proptables/table_files.h"
#include "proptables/table_messages.h"
#include "store/nv10gdi.h"
#include "tables/att_link.h"

namespace nv::tables {

using namespace nv::platform;

namespace {

// The call wants a text buffer even when only the number is used. Pass codes of numeric fields
// only, as the buffer has room for a single character.
double pdt(int32_t r, int32_t code) {
  char none[2] = {};
  return GetPdtVal(r, none, code);
}

// Record kinds: 0 customers, 1 pipes, 2 nodes.
int16_t record_kind_of(int16_t kind) {
  switch (kind) {
    case 3:
    case 122:
      return 2;
    case 4:
    case 124:
      return 1;
    default:
      return 0;
  }
}

// The record's change mark in the store of its kind; row_of takes a negative one as a deleted
// record.
int16_t changed_state(int16_t record_kind, int32_t r) {
  return record_kind == 1 ? GetPdtChanged(r) : record_kind == 2 ? GetNdtChanged(r) : GetCdtChanged(r);
}

// The attribute row of a record and its segment indexes.
struct AttRow {
  // 0 when no attribute row belongs to the record. Reports and tabs that need no lookup set it to
  // 1 themselves.
  int32_t found = 0;
  // Slot k holds the field SEG_IDX_k, so slot 0 is never filled; pipes and nodes use slots 1 to 5,
  // customers 1 to 10.
  int16_t seg[11] = {};
};

// The store is not told the buffer's length, so `size` must cover the field's longest text. The
// buffer starts zeroed, which makes an unwritten field an empty text, and strnlen keeps the
// reading inside it.
std::string text_field(int16_t record_kind, int32_t r, int32_t code, size_t size) {
  std::vector<char> buf(size + 2, '\0');
  if (record_kind == 1)
    GetPdtVal(r, buf.data(), code);
  else if (record_kind == 2)
    GetNdtVal(r, buf.data(), code);
  else
    GetCdtVal(r, buf.data(), code);
  return nv::shell::Buffer_To_Text(std::string(buf.data(), strnlen(buf.data(), size + 1)));
}

// Only compared with zero: any other value means the record is linked to an attribute row.
double link_value(int16_t record_kind, int32_t r) {
  char none[2] = {};
  return record_kind == 1   ? GetPdtVal(r, none, 58)
         : record_kind == 2 ? GetNdtVal(r, none, 348)
                            : GetCdtVal(r, none, 425);
}

double link_value_of(int32_t node) {
  char none[2] = {};
  return GetNdtVal(node, none, 377);
}

// Finds the record's attribute row by its key and fills `row`, which the caller hands over freshly
// cleared, since the segments are written only when a row is found.
void find_att_row(int16_t record_kind, int32_t r, const AttSettings& att, bool for_csv, AttRow& row) {
  const int16_t type = att.Att_File_Type;
  // Pipes and customers are sought by a text. Nodes are sought by a number for types 6, 7 and 9;
  // it is cut to a whole one first, because 1204.0 must give "1204" and not "1204.000000".
  std::string key;
  if (record_kind == 1)
    key = text_field(1, r, 43, 20);
  else if (record_kind == 0)
    key = text_field(0, r, 422, 40);
  else if (type == 6 || type == 7 || type == 9)
    key = std::to_string(static_cast<int64_t>(link_value_of(r)));
  else
    key = text_field(2, r, 301, 40);
  const bool linked = link_value(record_kind, r) != 0;
  switch (type) {
    case 2:
    case 3:
    case 6:
    case 7:
    case 8:
    case 9:
      // An export skips the lookup for an unlinked record, while a print looks the key up either
      // way.
      row.found = for_csv && !linked ? 0 : att_find_record(record_kind, key);
      break;
    case 11: {
      const std::string csv_key = record_kind == 2 ? text_field(2, r, 301, 40) : key;
      // Here an unlinked record has no row in a print either, and an empty key is refused only
      // when printing.
      row.found = linked && (for_csv || !csv_key.empty()) ? att_csv_find_key(record_kind, csv_key) : 0;
      break;
    }
    default:
      row.found = 0;
  }
  // att_field_text is given no row, so this reading must follow directly on the lookup that found
  // one.
  if ((type == 7 || type == 9) && row.found != 0) {
    const int n = record_kind == 0 ? 10 : 5;
    for (int k = 1; k <= n; ++k) {
      int16_t v = 0;
      to_int16_half_even(vb_val(att_field_text(record_kind, "SEG_IDX_" + std::to_string(k))), v);
      row.seg[k] = v;
    }
  }
}

// The segment argument of a column: an attribute field whose name ends in
// a segment suffix takes that segment's index; other attribute columns
// keep what the argument last was.
void segment_argument(int16_t record_kind, int32_t code, const AttRow& row, int16_t& seg) {
  // Attribute columns number their fields from here: customer code 1004 is field 4, as 1004 -
  // 1000. Nodes have no such range, so their codes fall below the limit and get segment 0.
  const int32_t first = record_kind == 0 ? 1001 : record_kind == 1 ? 2001 : INT32_MAX;
  if (code < first) {
    seg = 0;
    return;
  }
  const std::string name =
      att_field_name(record_kind, static_cast<int16_t>(code - (first - 1)));
  const int max = record_kind == 0 ? 10 : 5;
  if (name.size() >= 2) {
    const std::string end = name.substr(name.size() - 2);
    // Only the last two characters are looked at, so the two-digit segment needs its own test
    // before the one-digit form "_1" to "_9".
    if (record_kind == 0 && end == "10") {
      seg = row.seg[10];
      return;
    }
    // With row.seg[3] = 7, a name ending in "_3" sets the argument to 7. A pipe name ending in
    // "_6" is past the five segments and leaves it unchanged.
    if (end[0] == '_' && end[1] >= '1' && end[1] <= '0' + std::min(max, 9)) seg = row.seg[end[1] - '0'];
  }
}

void events() { process_events(); }

std::string today_text() {
  const NvLocalTime t = local_time();
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", t.year, t.month, t.day);
  return b;
}

}  // namespace

// True for the reports whose rows are records from the index list with texts from Set_Col_Text;
// the others print what the grid's cells hold.
bool record_report_kind(int16_t kind) {
  return kind == 3 || kind == 4 || kind == 64 || kind == 82 || kind == 122 || kind == 124;
}

// Inner quotes are doubled, so 5" main becomes "5"" main" and commas or line breaks in a text stay
// inside one CSV cell.
std::string Quote_Text(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Returns 0 without a printer or grid, or when the column widths add up to nothing. Otherwise it
// returns 1, also after a cancel, so the result does not tell a finished print from a dropped one.
int16_t Print_Grid_Report(TableView& view, FlexGrid* grid, const std::string& title, int16_t check_width,
                          int16_t kind, const std::vector<int32_t>* index, int16_t number_column) {
  auto& s = table_seams();
  ReportPrinter* printer = s.Report_Printer ? s.Report_Printer() : nullptr;
  if (!printer || !grid) return 0;
  ReportPrinter& p = *printer;
  int16_t result = 1;
  const int32_t fore = p.ForeColor;
  // Reading cell colours moves the grid's cursor, so its place is kept here and put back by
  // finish.
  const int32_t grid_row = grid->Row(), grid_col = grid->Col();
  bool cancelled = false;
  // One step of the print; a printer failure asks Retry (the step again)
  // or Cancel (the document is dropped).
  auto step = [&](auto&& fn) -> bool {
    // Retry runs fn again from its beginning. Counters that must not advance twice, such as the
    // row number, are therefore moved outside the step.
    for (;;) {
      try {
        fn();
        return true;
      } catch (const PrintFault& e) {
        const int32_t a = msg_box("Print Error - Error Code:" + std::to_string(e.code) + "...",
                                  msg::kTitleError, NV_MB_RETRYCANCEL | NV_MB_EXCLAMATION);
        if (a == NV_ID_RETRY) continue;
        cancelled = true;
        return false;
      }
    }
  };
  // Every exit after this point goes through here. A fault while dropping the document is
  // swallowed, as there is nothing left to retry.
  auto finish = [&]() -> int16_t {
    if (cancelled) {
      try {
        p.KillDoc();
      } catch (const PrintFault&) {
      }
    }
    grid->setRow(grid_row);
    grid->setCol(grid_col);
    return result;
  };
  auto cancel_now = [&]() -> int16_t {
    cancelled = true;
    return finish();
  };

  PrintGeometry g;
  if (!step([&] { s.Setup_Report_Printer(p, g); })) return finish();
  if (nv::output::print_state().Print_Cancel == -1) return cancel_now();
  const int16_t c = static_cast<int16_t>(grid->Cols() - 1);
  std::vector<float> widths;
  int16_t two_row = 0, lines = 0;
  float total = 0;
  if (!step([&] {
        const float scale = s.Get_Print_Text_Scale(p, view.form());
        total = s.Calc_Print_Col_Widths(p, kind, grid, c, g.lines_per_page, lines, scale, g.printable_width,
                                        g.gap, two_row, check_width, widths);
      }))
    return finish();
  // Makes widths[0] to widths[c] valid indexes whatever length came back. A width of 0 marks a
  // column that is left out everywhere below.
  widths.resize(static_cast<size_t>(c) + 1, 0.0f);
  if (total <= 0) {
    result = 0;
    return cancel_now();
  }
  const bool records = record_report_kind(kind);
  const int16_t rk = record_kind_of(kind);
  const int32_t last =
      records ? (index && !index->empty() ? std::min<int32_t>((*index)[0], index->size() - 1) : 0)
              : grid->Rows() - 1;
  // Nothing to print: the document the set-up opened is dropped.
  if (last <= 0 || lines <= 0) return cancel_now();
  // 95 rows at 40 lines a page come to 2.375, which needs three pages. Deleted records count too,
  // as each still takes up its line.
  const int32_t pages = s.Round_Up_Value(static_cast<double>(last) / lines);

  AttRow att_row;
  // Kept across columns and rows on purpose: segment_argument leaves it alone for attribute
  // columns without a suffix.
  int16_t seg = 0;
  // A row's record (false for a deleted one, an empty line) and its text
  // in a column, as the line prints them.
  auto row_of = [&](int32_t i, int32_t& r, int16_t& hyd) {
    // Must run before text_of for the same row, because it fills the att_row that text_of reads.
    r = i;
    hyd = 0;
    if (!records) return true;
    r = (*index)[i];
    if (changed_state(rk, r) < 0) return false;
    if (kind == 82 || kind == 122 || kind == 124) {
      att_row = AttRow{};
      find_att_row(rk, r, Att_Settings_Of(rk), false, att_row);
    } else {
      att_row.found = 1;
    }
    if (rk == 1) to_int16_half_even(pdt(r, 4), hyd);
    return true;
  };
  auto text_of = [&](int32_t i, int32_t r, int16_t hyd, int16_t col, int32_t& colour_text) {
    std::string text;
    if (records) {
      // The kinds sent to tab 1 are the same ones row_of looks an attribute row up for; tab 0 has
      // no segments.
      int16_t tab = kind == 3 || kind == 4 || kind == 64 ? 0 : 1;
      int32_t found = att_row.found, colour = 0, rec = r;
      const int32_t code = grid->ColData(col);
      if (tab == 1)
        segment_argument(rk, code, att_row, seg);
      else
        seg = 0;
      int16_t cc = col;
      text = view.Set_Col_Text(tab, cc, rec, found, seg, hyd, colour);
    } else {
      text = grid->TextMatrix(i, col);
      // CellBackColor tells of the current cell, so the cursor is moved there first. The colour is
      // handed back for the caller to print the words in.
      if (kind == 80 && grid->ColData(col) == 7) {
        grid->setRow(i);
        grid->setCol(col);
        const int32_t back = grid->CellBackColor();
        if (back != 0xFFFFC0 && ascii_upper(nv::shell::Buffer_To_Text(text)) != "DEFAULT") {
          text = "Selected Color";
          colour_text = back;
        }
      }
    }
    return text;
  };
  // Every text prints whole: a column narrower than its widest text (a node
  // name wider than the screen's column) is widened to it, up to the page
  // beside the number column. A number too wide still prints with fewer
  // figures (below).
  {
    // The widest a column may grow and still fit on a page together with the number column.
    const float most = g.printable_width - (number_column ? widths[0] : 0.0f);
    for (int32_t i = 1; i <= last; ++i) {
      int32_t r = i;
      int16_t hyd = 0;
      if (!row_of(i, r, hyd)) continue;
      for (int16_t col = number_column ? 1 : 0; col <= c; ++col) {
        if (widths[col] == 0) continue;
        int32_t colour_text = -1;
        const std::string text = text_of(i, r, hyd, col, colour_text);
        if (text.empty()) continue;
        // Only a text is cut and marked; a number is given fewer figures.
        const std::string fitted = nv::output::Fit_Cell_Text(p, text, widths[col] - g.gap);
        if (fitted == text || !fitted.ends_with(nv::output::kCutMark)) continue;
        widths[col] =
            std::max(widths[col], std::min(most, static_cast<float>(p.TextWidth(text)) + 2 * g.gap));
      }
    }
  }

  // Column blocks, each laid out as if column 0 stood beside it. The list
  // grows as far as the table needs.
  std::vector<int16_t> starts = {0, 1};
  // With a printable width of 100, a column 0 of 20 and four columns of 30, columns 1 and 2 reach
  // 80 and column 3 would reach 110. It opens a new block, and starts becomes 0, 1, 3.
  float x = widths[0];
  for (int16_t col = 1; col <= c; ++col) {
    if (widths[col] == 0) continue;
    if (x + widths[col] > g.printable_width) {
      starts.push_back(col);
      x = widths[0];
    }
    x += widths[col];
  }
  const int32_t blocks = static_cast<int32_t>(starts.size()) - 1;
  // Added after the blocks are counted, as an end mark: block b runs from starts[b] to starts[b +
  // 1] - 1, so the example's last block is columns 3 to 4.
  starts.push_back(static_cast<int16_t>(c + 1));

  int32_t i = 1;
  for (int32_t page = 1; page <= pages; ++page) {
    const int32_t first = i;
    for (int32_t b = 1; b <= blocks; ++b) {
      // Without a number column, column 0 is an ordinary column and belongs to the first block
      // only.
      const int16_t first_col = b == 1 && number_column == 0 ? 0 : starts[b];
      const int16_t last_col = static_cast<int16_t>(starts[b + 1] - 1);
      // Each block prints the same rows again; after the last block i stands on the next page's
      // first row.
      i = first;
      s.Print_Progress(" Printing - Page:" + std::to_string(page));
      // Lets the window handle its input, so that a cancel can show up in Print_Cancel while the
      // print runs.
      events();
      float top = 0, base = 0;
      if (!step([&] {
            s.Print_Report_Title(p, g, title, 1);
            top = static_cast<float>(p.CurrentY);
            s.Draw_Grid_Lines(p, g, top, g.lines_per_page, c, first_col, last_col, two_row, base, widths,
                              number_column);
            s.Print_Grid_Header(p, g, grid, top, last_col, two_row, widths, first_col, number_column);
          }))
        return finish();
      for (int32_t n = 1; n <= lines && i <= last; ++n) {
        const bool ok = step([&] {
          const double y = n * g.line_height + base;
          double xx = g.left;
          int32_t r = i;
          int16_t hyd = 0;
          if (!row_of(i, r, hyd)) return;  // a deleted record: an empty line
          if (number_column) {
            const std::string t = std::to_string(r);
            p.CurrentX = (widths[0] - p.TextWidth(t)) * 0.5 + g.left;
            p.CurrentY = y;
            p.Print(t, false);
            xx += widths[0];
          }
          // The position moves on by the width of the last column printed, so skipped columns
          // leave no hole.
          float prev = 0;
          for (int16_t col = first_col; col <= last_col; ++col) {
            if (widths[col] == 0) continue;
            xx += prev;
            prev = widths[col];
            const float w = widths[col];
            int32_t colour_text = -1;
            std::string text = text_of(i, r, hyd, col, colour_text);
            // A number too wide is printed with fewer figures, never cut to
            // another number; a cut text is marked.
            text = nv::output::Fit_Cell_Text(p, text, w - g.gap);
            const double tw = p.TextWidth(text);
            const int16_t align = grid->ColAlignment(col);
            // Alignment 7 is right, 4 centred, the rest left. In a column 100 wide with a gap of
            // 5, a text of 40 starts at 55, 30 or 5 from the column's edge.
            p.CurrentX = align == 7 ? xx + w - g.gap - tw : align == 4 ? xx + (w - tw) * 0.5 : xx + g.gap;
            p.CurrentY = y;
            if (colour_text >= 0) p.ForeColor = colour_text;
            if (!text.empty()) p.Print(text, false);
            if (p.ForeColor != fore) p.ForeColor = fore;
          }
        });
        if (!ok) return finish();
        ++i;
        events();
        if (nv::output::print_state().Print_Cancel == -1) return cancel_now();
      }
      std::string footer = nv::shell::Format_Short_Date(today_text()) + " - Page " + std::to_string(page);
      // The second block of page 3 is labelled 3.2; a table of one block shows the page alone.
      if (blocks > 1) footer += "." + std::to_string(b);
      if (!step([&] { s.Print_Page_Footer(p, g, footer); })) return finish();
      // Only between blocks: the step after the loop ends the page of the last block, with a new
      // page or the document's end.
      if (b != blocks && !step([&] { p.NewPage(); })) return finish();
    }
    if (!step([&] {
          if (page == pages)
            p.EndDoc();
          else
            p.NewPage();
        }))
      return finish();
    events();
    // Not asked after the last page, whose document has already been ended and can no longer be
    // dropped.
    if (page != pages && nv::output::print_state().Print_Cancel == -1) return cancel_now();
  }
  return finish();
}

// Holds the node balances for as long as the object lives, so each way out of its scope, an
// exception included, releases them.
NodeBalanceHold::NodeBalanceHold() { HoldNodeBalances(1); }
NodeBalanceHold::~NodeBalanceHold() { HoldNodeBalances(0); }

// Exports the grid of the current tab, headings first, and returns 0 when the file is in place or
// -1 when it is not.
int16_t Save_Grid_CSV(TableView& view, int16_t kind, const std::string& suffix,
                      const std::vector<int32_t>& index, int16_t number_column_code, int16_t record_kind,
                      const AttSettings& att) {
  auto& g = nv::shell::settings_globals();
  const std::string name = g.Current_Model + suffix;
  auto failed = [&]() -> int16_t {
    msg_box("Error Creating CSV File...", msg::kTitleError, NV_MB_CRITICAL);
    return -1;
  };
  // The export's own check, as the Export menu makes it: a value past its
  // field's range would be written as another value (a status as "On", a
  // length as an empty cell), so the records are named and nothing is written.
  if (nv::shell::Records_Past_Range_Refused(" - Nothing Was Exported:")) {
    g.Dialog_Result = -1;
    return -1;
  }
  // A view without a tab bar counts as tab 0, but its grid is asked for with -1.
  const int16_t tab = view.TB() ? static_cast<int16_t>(std::max(0, view.TB()->currentIndex())) : 0;
  FlexGrid* grid = view.GRD(view.TB() ? tab : -1);
  if (!grid) return failed();
  const std::string file = on_disk(name);
  if (nv::model::File_Exists(name, 0) != 0 &&
      msg_box("The Output File " + name + " Exists - Overwrite It...", msg::kTitleWarning,
              NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) != NV_ID_YES)
    return failed();
  // The last column with a width ends the line, so hidden columns after it leave no trailing
  // commas.
  int32_t last = 0;
  for (int32_t c = 0; c < grid->Cols(); ++c)
    if (grid->ColWidth(c) != 0) last = c;
  // Written beside the old file and put in its place only when whole: a
  // failing write keeps the previous file.
  bool ok = true;
  {
    nv::platform::ReplacingFile out(file);
    ok = static_cast<bool>(out);
    auto line = [&](auto&& text_of) {
      std::string l;
      for (int32_t c = 0; c <= last; ++c) {
        // The text is fetched before the width test because that call also moves the segment
        // argument on: a hidden column with a suffix still sets it for the columns after it.
        const std::string t = text_of(c);
        if (grid->ColWidth(c) == 0) continue;
        l += Quote_Text(t);
        l += c == last ? "\r\n" : ",";
      }
      out << l;
    };
    if (ok) line([&](int32_t c) { return grid->TextMatrix(0, c); });
    // A list of 3, 12, 7, 9 holds three records. The smaller of the count and the slots present is
    // used, so a count too large never reads past the end.
    const int32_t count =
        index.empty() ? 0 : std::min<int32_t>(index[0], static_cast<int32_t>(index.size()) - 1);
    AttRow row;
    int16_t seg = 0;
    // Taken before the first record and kept until the rows are written and the file is committed.
    const NodeBalanceHold held;
    for (int32_t pos = 1; ok && pos <= count; ++pos) {
      const int32_t r = index[pos];
      int16_t hyd = 0;
      if (tab == 1) {
        row = AttRow{};
        find_att_row(record_kind, r, att, true, row);
      } else {
        row.found = 1;
        if (kind == 4) to_int16_half_even(pdt(r, 4), hyd);
      }
      line([&](int32_t c) -> std::string {
        const int32_t code = grid->ColData(c);
        if (code == number_column_code) return std::to_string(r);
        if (tab == 1 && record_kind != 2)
          segment_argument(record_kind, code, row, seg);
        else if (tab == 0)
          seg = 0;
        // Copies are passed, so nothing the view does to its arguments can disturb the column loop
        // or the record number.
        int16_t t = tab, cc = static_cast<int16_t>(c);
        int32_t found = row.found, colour = 0, rec = r;
        return view.Set_Col_Text(t, cc, rec, found, seg, hyd, colour);
      });
      ok = static_cast<bool>(out);
    }
    ok = out.commit() && ok;
  }
  if (!ok) {
    g.Dialog_Result = -1;
    return failed();
  }
  msg_box("CSV File Created - Data Saved To " + name + "...", "", NV_MB_INFORMATION);
  return 0;
}

}  // namespace nv::tables
