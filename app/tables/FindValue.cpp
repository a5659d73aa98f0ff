/*
 * Looks for a typed value in the rows of a table, report or grid and leaves the row found in
 * shared state. Show_FindValue sets the target and runs the dialog, CMD_Click reads the text, and
 * search picks the row source that goes with the target. Find_Text and the last row found outlive
 * the dialog, which is how Find Next can carry on after the dialog has closed and been opened
 * again.
 */
#include "tables/FindValue.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstring>

#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editing/edit_customers.h"
#include "editing/edit_nodes.h"
#include "editor/annotation/annotation_support.h"
#include "platform/ansi.h"
#include "platform/qt/flex_grid.h"
#include "platform/ui_hooks.h"
#include "proptables/table_messages.h"
#include "proptables/table_seams.h"
#include "store/nv10gdi.h"
#include "tables/ViewPipe.h"

namespace nv::tables {

using nv::platform::ascii_upper;
using nv::shell::Buffer_To_Text;

FindGlobals& find_globals() {
  static FindGlobals g;
  return g;
}
// Clears the text, target and column only; the last row found is kept in table_seams() and stays
// as it was.
void reset_find_globals() { find_globals() = FindGlobals{}; }

namespace {

std::string node_name_of(int32_t node) { return nv::editor::Get_Node_Str(node, 301); }

// Compares the entire name without regard to case; upper_text must already be in upper case.
bool name_matches(const std::string& name, const std::string& upper_text) {
  return ascii_upper(Buffer_To_Text(name)) == upper_text;
}

// Positions 1..count of a row list (or records 1..count), from start to the
// end and then, when start was 2 or more, from 1 to start - 1.
template <class Match>
int32_t wrap_search(int32_t count, int32_t start, Match match) {
  // A start past the end begins again at 1, which is what Find Next needs after a hit on the last
  // row. With count 5, start 4 tries 4, 5, 1, 2, 3, and start 6 tries 1 to 5. A count of 0 gives
  // 0.
  if (start > count || start < 1) start = 1;
  for (int32_t p = start; p <= count; ++p)
    if (match(p)) return p;
  for (int32_t p = 1; p < start; ++p)
    if (match(p)) return p;
  return 0;
}

QWidget* main_window() {
  auto& f = nv::shell::neighbour_seams().Main_Window;
  return f ? f() : nullptr;
}

}  // namespace

FindValue::FindValue(QWidget* parent) : FormDialog(parent) {
  setObjectName("FindValue");
  setWindowTitle("Find Record...");
  // These flags leave the title bar without a close button, so the user leaves through the buttons
  // or Escape.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  FRM = new QGroupBox(this);
  auto* fl = new QHBoxLayout(FRM);
  TXT = new QLineEdit(FRM);
  TXT->setObjectName("TXT");
  TXT->setToolTip("Type A Value To Find");
  TXT->setMinimumWidth(260);
  TXT->installEventFilter(this);
  fl->addWidget(TXT);
  // The position in these lists is the number CMD_Click receives: 0 searches, 1 cancels, 2 finds
  // the next. The layout below shows them in the order 0, 2, 1.
  static const char* const kCaptions[3] = {"&Search", "Ca&ncel", "&Find Next"};
  static const char* const kTips[3] = {"Click To Perform The Search",
                                       "Click To Exit Without Performing The Search",
                                       "Click To Find The Next Value"};
  for (int i = 0; i < 3; ++i) {
    CMD[i] = new QPushButton(kCaptions[i], this);
    CMD[i]->setObjectName(QString("CMD_%1").arg(i));
    CMD[i]->setToolTip(kTips[i]);
    connect(CMD[i], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  }
  connect(TXT, &QLineEdit::textChanged, this, [this] { TXT_Change(); });
  nv::shell::Lay_Out_Dialog(this, FRM, {CMD[0], CMD[2], CMD[1]});
  CMD[0]->setDefault(true);
}

void FindValue::Form_Load(QWidget* caller) {
  caller_ = caller;
  nv::shell::settings_globals().Dialog_Result = 0;
  if (table_seams().Find_Last_Record == 0) CMD[2]->setEnabled(false);
  const auto& g = find_globals();
  if (!g.Find_Text.empty()) TXT->setText(QString::fromStdString(nv::platform::ansi_to_utf8(g.Find_Text)));
  // Needed even after setText, which is skipped when there is no earlier text and then sends no
  // change signal to set the Find Next button.
  TXT_Change();
  // The pipe table's search opens over the calling window; other targets, or a missing caller, use
  // the main window.
  QWidget* over = g.Find_Target == kFindPipeTable && caller ? caller : main_window();
  nv::shell::Place_Form_Over(this, nv::shell::kFormFindValue, 0.5f, 0.5f, over);
}

// Find Next is offered only while the box holds exactly the text last searched and a row was
// found. After a search for LP-1, typing LP-12 disables it and deleting the 2 enables it again.
void FindValue::TXT_Change() {
  const std::string typed = nv::platform::utf8_to_ansi(TXT->text().toStdString());
  CMD[2]->setEnabled(typed == find_globals().Find_Text && table_seams().Find_Last_Record != 0);
}

// The text must already be in upper case, as only the cells are converted here. Row 0 and column 0
// are not searched, and col receives the leftmost matching column of the row found, or 0.
void FindValue::Find_CSV(const nv::platform::FlexGrid& grid, const std::string& text, int16_t& col,
                         int16_t like, int32_t& result, int32_t start) {
  result = 0;
  col = 0;
  const int32_t last = grid.Rows() - 1, cols = grid.Cols();
  if (start > last || start < 1) start = 1;
  auto row_match = [&](int32_t r) {
    for (int32_t c = 1; c < cols; ++c) {
      const std::string cell = ascii_upper(Buffer_To_Text(grid.TextMatrix(r, c)));
      if (like ? cell.find(text) != std::string::npos : cell == text) {
        col = static_cast<int16_t>(c);
        return true;
      }
    }
    return false;
  };
  for (int32_t r = start; r <= last && !result; ++r)
    if (row_match(r)) result = r;
  // Reached with no result only when nothing matched from start to the end; it covers the rows
  // before start.
  for (int32_t r = 1; r < start && !result; ++r)
    if (row_match(r)) result = r;
}

namespace {
// The value sought without the blanks around it (" LP-1-5 " finds LP-1-5),
// as the cells show their values.
std::string trimmed(std::string t) {
  // For a text of blanks only, find_first_not_of gives npos and the whole string goes; the next
  // line then gets npos + 1, which is 0, and erases nothing more.
  t.erase(0, t.find_first_not_of(' '));
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}
}  // namespace

// Returns a position in the target's row list, not a record number, except for kFindNodeRecords,
// where the two are the same. Find_Text must be stored before the call, because the name searches
// read it from there.
int32_t FindValue::search(int32_t start, const std::string& text, int16_t like, int16_t& col) {
  auto& s = table_seams();
  // Keeps a LIKE prefix if one was typed: the node, pipe and customer searches compare entire
  // names and do not use the like flag.
  const std::string whole = ascii_upper(trimmed(find_globals().Find_Text));
  char none[2] = {};
  col = 0;
  switch (find_globals().Find_Target) {
    case kFindNodeTable: {
      const std::vector<int32_t> index =
          s.Node_Record_Index ? s.Node_Record_Index() : std::vector<int32_t>{0};
      // Element 0 holds the number of rows and the rows follow from 1. The smaller of the two
      // limits keeps p inside the vector: {3, 7, 9} claims 3 rows but gives a count of 2.
      const int32_t count = index.empty() ? 0 : std::min<int32_t>(index[0], int32_t(index.size()) - 1);
      return wrap_search(count, start, [&](int32_t p) {
        // Records with a negative change mark are passed over, though they still take up a
        // position in the list.
        return GetNdtChanged(index[p]) >= 0 && name_matches(node_name_of(index[p]), whole);
      });
    }
    case kFindPipeTable: {
      const std::vector<int32_t>& index = pipe_record_index();
      const int32_t count = index.empty() ? 0 : std::min<int32_t>(index[0], int32_t(index.size()) - 1);
      return wrap_search(count, start, [&](int32_t p) {
        const int32_t r = index[p];
        if (GetPdtChanged(r) < 0) return false;
        // Values 81 and 82 are the nodes at the pipe's two ends; a match on either one finds the
        // pipe.
        return name_matches(node_name_of(static_cast<int32_t>(GetPdtVal(r, none, 81))), whole) ||
               name_matches(node_name_of(static_cast<int32_t>(GetPdtVal(r, none, 82))), whole);
      });
    }
    case kFindNodeRecords: {
      const int32_t count = static_cast<int32_t>(GetNdtVal(0, none, 368));
      return wrap_search(count, start, [&](int32_t r) { return name_matches(node_name_of(r), whole); });
    }
    case kFindCustTable: {
      const std::vector<int32_t> index =
          s.Cust_Record_Index ? s.Cust_Record_Index() : std::vector<int32_t>{0};
      const int32_t count = index.empty() ? 0 : std::min<int32_t>(index[0], int32_t(index.size()) - 1);
      return wrap_search(count, start, [&](int32_t p) {
        if (GetCdtChanged(index[p]) == -1) return false;
        return name_matches(nv::editor::Get_Cust_Str(index[p], 422), whole);
      });
    }
    case kFindTextReport: {
      int32_t result = 0;
      if (s.Find_Val_Text_Report) s.Find_Val_Text_Report(text, start, like, result);
      return result;
    }
    case kFindCSV: {
      int32_t result = 0;
      // The grid is found by its object name GRD among the caller's children; without a caller or
      // such a grid the result is 0.
      auto* grid = caller_ ? caller_->findChild<nv::platform::FlexGrid*>("GRD") : nullptr;
      if (grid) Find_CSV(*grid, text, col, like, result, start);
      return result;
    }
    case kFindGtxTable: {
      // The cast gives null for a missing caller or one that is not a TableView, and the search
      // then ends with 0.
      auto* view = dynamic_cast<TableView*>(caller_);
      const std::vector<int32_t>* index = view ? view->Record_Index() : nullptr;
      if (!index || index->empty()) return 0;
      const int32_t count = std::min<int32_t>((*index)[0], int32_t(index->size()) - 1);
      return wrap_search(count, start, [&](int32_t p) {
        const int32_t r = (*index)[size_t(p)];
        // Holding the text is enough here, with or without LIKE.
        return GetGtxDeleted(r) == 0 &&
               ascii_upper(Buffer_To_Text(nv::editor::gtx_value(r))).find(text) != std::string::npos;
      });
    }
    case kFindCustCSV: {
      int32_t result = 0;
      if (s.Find_Val_Cust_CSV) s.Find_Val_Cust_CSV(text, start, like, result);
      return result;
    }
    default:
      return 0;
  }
}

void FindValue::CMD_Click(int index) {
  auto& g = find_globals();
  auto& s = table_seams();
  if (index == 1) {
    nv::shell::settings_globals().Dialog_Result = -1;
    done(QDialog::Rejected);
    return;
  }
  // The text to find, whole, by the one reader of a typed line.
  const std::optional<std::string> typed = nv::shell::Typed_Line(nv::platform::utf8_to_ansi(TXT->text().toStdString()));
  // No usable text: the dialog stays open and the earlier search is left untouched.
  if (!typed) return;
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  int32_t start = 1;
  // Goes on from the row after the last one found; a start past the end is brought back to 1 by
  // the search.
  if (index == 2) start = std::max<int32_t>(1, s.Find_Last_Record + 1);
  g.Find_Text = *typed;
  std::string text = ascii_upper(trimmed(g.Find_Text));
  int16_t like = 0;
  // Tested after trimming and upper-casing, so " like lp-1" becomes a search for cells holding
  // LP-1. LIKE with nothing after it has lost its trailing blank by now and is searched for as an
  // ordinary word.
  if (text.rfind("LIKE ", 0) == 0) {
    like = 1;
    text = trimmed(text.substr(5));
  }
  int16_t col = 0;
  const int32_t found = search(start, text, like, col);
  nv::shell::Set_Busy_Pointer(pointer == -1 ? -1 : 0);
  // A miss keeps the dialog open and leaves Find_Last_Record at the earlier hit.
  if (found < 1) {
    nv::platform::msg_box("No Matching Record Found...", msg::kTitleWarning, NV_MB_EXCLAMATION);
    return;
  }
  // A kFindCustCSV hit is not recorded here. The column has a meaning for kFindCSV only and is set
  // to 0 for the other targets.
  if (g.Find_Target != kFindCustCSV) {
    s.Find_Last_Record = found;
    g.Find_Last_Col = g.Find_Target == kFindCSV ? col : 0;
  }
  done(QDialog::Accepted);
}

void FindValue::Form_Unload() { nv::shell::Save_Form_Placement(this, nv::shell::kFormFindValue, 0, 0); }

bool FindValue::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TXT && event->type() == QEvent::FocusIn) TXT->selectAll();
  // Handled as the Cancel button, so that Dialog_Result becomes -1; a plain reject by QDialog
  // would leave it at 0, which means found.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    CMD_Click(1);
    return true;
  }
  return FormDialog::eventFilter(watched, event);
}

void Show_FindValue(int16_t target, const std::string& caption, QWidget* caller) {
  // Set before Form_Load, which reads the target to choose the window to open over.
  find_globals().Find_Target = target;
  FindValue d(main_window());
  d.FRM->setTitle(QString::fromStdString(nv::platform::ansi_to_utf8(caption)));
  d.Form_Load(caller);
  nv::shell::run_modal(d, [&] { d.CMD_Click(1); });
}

}  // namespace nv::tables
