#include "tables/attribute_windows/SetQuery.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editor/selection/query_engine.h"
#include "editor/selection/query_files.h"
#include "editor/selection/query_lists.h"
#include "editor/selection/query_memory.h"
#include "editwin/editor_seams.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "lists/annotation_lists.h"
#include "lists/item_vocabulary.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "platform/ansi.h"
#include "platform/ui_hooks.h"
#include "tables/ViewCust.h"
#include "tables/ViewGtx.h"
#include "tables/ViewNode.h"
#include "tables/ViewPipe.h"

namespace nv::tables {

using nv::lists::ComboBoxList;
using nv::lists::ListControl;

namespace {

constexpr int16_t kPipesNotEqual = 374;

std::unique_ptr<SetQuery>& pending() {
  static std::unique_ptr<SetQuery> w;
  return w;
}

QWidget* main_window() {
  auto& f = nv::shell::neighbour_seams().Main_Window;
  return f ? f() : nullptr;
}

int16_t caller() { return nv::editor::editor_seams().Query_Caller; }

// The field of the last query of a class, by its remembered part.
int16_t last_field(int16_t part) { return nv::editor::query_memory().Last_Query[size_t(part)].field; }

// The item lists of each opener, and the field it starts on.
void fill_items(ListControl& items, int16_t& start) {
  using namespace nv::lists;
  const bool customers = nv::editor::cust_count() > 0;
  switch (caller()) {
    case 3:
      Make_Node_List(items, "NDT_ITEM", 0);
      Make_Node_List(items, "NDT_GRPH", 0);
      start = last_field(1);
      break;
    case 4:
      Make_Pipe_List(items, "PDT_ITEM", 0);
      Make_Pipe_List(items, "PDT_GRPH", 0);
      Make_Pipe_List(items, "PDT_PATT", 0);
      items.add_item("Pipe Regulator Differential", 74);
      items.add_item("Pipe Node Names/Numbers", 115);
      start = last_field(0);
      break;
    case 64:
      Make_Cust_List(items, "CDT_ITEM", 0);
      Make_Cust_List(items, "CDT_GRPH", 0);
      Make_Cust_List(items, "CDT_CATT", 0);
      items.add_item("Customer Pipe Facility Type", 432);
      start = last_field(2);
      break;
    case 45:
      if (customers) {
        Make_Cust_List(items, "CDT_ITEM", 0);
        Make_Cust_List(items, "CDT_GRPH", 0);
        Make_Cust_List(items, "CDT_CATT_PREFIX", 0);
      }
      Make_Node_List(items, "NDT_ITEM", 0);
      Make_Node_List(items, "NDT_GRPH", 0);
      Make_Node_List(items, "NI_NATT_PREFIX", 0);
      Make_Pipe_List(items, "PDT_ITEM", 0);
      Make_Pipe_List(items, "PDT_GRPH", 0);
      Make_Pipe_List(items, "PDT_PATT_PREFIX", 0);
      start = query_dialog_globals().Color_Query_Field;
      break;
    case nv::shell::kFormViewGtx:
      Make_Annotation_List(items, "GTX_ITEM", 0);
      start = 601;
      break;
    case 1000:
      Make_Node_List(items, "NDT_ITEM", 0);
      start = last_field(1);
      break;
    case 1001:
      Make_Cust_List(items, "CDT_ITEM", 0);
      Make_Cust_List(items, "CDT_CATT", 0);
      start = last_field(2);
      break;
    case 1002:
      Make_Pipe_List(items, "PDT_ITEM", 0);
      Make_Pipe_List(items, "PDT_PATT", 0);
      start = last_field(0);
      break;
    default:
      start = -1;
      break;
  }
}

// The kind a colour query's records are: 1 pipes, 2 nodes, 10 customers.
int16_t set_kind_of(int16_t field, int16_t kept) {
  if ((field >= 0 && field <= 199) || (field >= 2000 && field <= 2999)) return 1;
  if ((field >= 300 && field <= 399) || (field >= 3000 && field <= 3999)) return 2;
  if ((field >= 400 && field <= 499) || (field >= 1000 && field <= 1999)) return 10;
  return kept;
}

}  // namespace

QueryDialogGlobals& query_dialog_globals() {
  static QueryDialogGlobals g;
  return g;
}

SetQuery::SetQuery(QWidget* parent) : FormDialog(parent), saved_(nullptr) {
  setObjectName("SetQuery");
  setWindowTitle("Query Specifications...");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint);
  auto* outer = new QVBoxLayout(this);
  FRM_FIND = new QGroupBox("Find Records Where...");
  auto* g = new QGridLayout(FRM_FIND);
  LBL_WHERE = new QLabel("Where...");
  LBL_IS = new QLabel("Is...");
  LBL_TO = new QLabel("To...");
  LST_WHERE = new QComboBox;
  LST_WHERE->setObjectName("LST_WHERE");
  for (int i = 1; i <= 3; ++i) {
    LST[i] = new QComboBox;
    LST[i]->setObjectName(QString("LST(%1)").arg(i));
  }
  LST[2]->setEditable(true);
  LST[2]->setInsertPolicy(QComboBox::NoInsert);
  for (QComboBox* c : {LST_WHERE, LST[1], LST[2], LST[3]}) {
    c->setMinimumContentsLength(34);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  }
  g->addWidget(LBL_WHERE, 0, 0);
  g->addWidget(LST_WHERE, 1, 0);
  g->addWidget(LBL_IS, 2, 0);
  g->addWidget(LST[1], 3, 0);
  g->addWidget(LBL_TO, 4, 0);
  g->addWidget(LST[2], 5, 0);
  outer->addWidget(FRM_FIND);
  FRM_SAVED = new QGroupBox("Saved Specifications...");
  auto* s = new QVBoxLayout(FRM_SAVED);
  s->addWidget(LST[3]);
  outer->addWidget(FRM_SAVED);
  const char* captions[4] = {"Perform &Query", "&Close", "&Save Current Specification",
                             "&Delete Displayed Specification"};
  auto* row1 = new QHBoxLayout;
  auto* row2 = new QHBoxLayout;
  for (int16_t i = 0; i < 4; ++i) {
    CMD[i] = new QPushButton(captions[i]);
    (i < 2 ? row1 : row2)->addWidget(CMD[i]);
    connect(CMD[i], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  }
  outer->addLayout(row2);
  outer->addLayout(row1);
  saved_ = SavedSpecs(LST[3]);
  connect(LST_WHERE, QOverload<int>::of(&QComboBox::activated), this, [this](int) { LST_WHERE_Click(); });
  connect(LST[2], QOverload<int>::of(&QComboBox::activated), this, [this](int) { LST_Click(2); });
  connect(LST[3], QOverload<int>::of(&QComboBox::activated), this, [this](int) { LST_Click(3); });
  for (QComboBox* c : {LST_WHERE, LST[1], LST[2], LST[3]}) {
    c->installEventFilter(this);
    if (c->lineEdit()) c->lineEdit()->installEventFilter(this);
  }
}

void SetQuery::Form_Load() {
  nv::shell::settings_globals().Dialog_Result = 0;
  nv::editor::pick_state().Selection_Set.assign(2, 0);
  ComboBoxList items(LST_WHERE, true), relation(LST[1]), value(LST[2]);
  items.clear();
  int16_t start = -1;
  fill_items(items, start);
  nv::lists::Make_List(relation, "SEARCH_OP_ALL", 1);
  saved_.list();
  ComboBoxList saved(LST[3], true);
  if (saved.count() > 0) {
    saved.set_list_index(0);
    LST_Click(3);
  }
  if (start >= 0 && items.count() > 0)
    nv::editor::Restore_Last_Query(start, items, relation, value, [this] { LST_WHERE_Click(); });
  adjustSize();
  nv::shell::Restore_Form_Placement(this, 0, 0.5f, 0.5f, 0);
  opened_ = true;
}

bool SetQuery::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      (qobject_cast<QComboBox*>(watched) || qobject_cast<QLineEdit*>(watched))) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      nv::shell::Send_Tab_Key();
      return true;
    }
  }
  return FormDialog::eventFilter(watched, event);
}

void SetQuery::Form_Unload() { nv::shell::Save_Form_Placement(this, nv::shell::kFormSetQuery, -1, 0); }

void SetQuery::LST_WHERE_Click() {
  ComboBoxList items(LST_WHERE);
  if (items.list_index() < 0) return;
  const int16_t field = int16_t(nv::lists::Get_List_Code(items));
  const bool shown = field != kPipesNotEqual;
  for (QWidget* w : std::initializer_list<QWidget*>{LST[1], LST[2], LBL_IS, LBL_TO}) w->setVisible(shown);
  if (!shown) return;
  ComboBoxList relation(LST[1]), value(LST[2]);
  nv::editor::Fill_Operator_List(field, relation);
  nv::editor::Fill_Value_List(field, value, 0);
}

void SetQuery::LST_Click(int16_t index) {
  if (index == 2) {
    if (!opened_) return;
    ComboBoxList value(LST[2]);
    if (value.tag() == nv::editor::kValueColour) nv::editor::Show_Color_In_Combo(value);
  } else if (index == 3) {
    ComboBoxList items(LST_WHERE, true), relation(LST[1]), value(LST[2]);
    saved_.load(items, relation, value, [this] { LST_WHERE_Click(); });
  }
}

void SetQuery::CMD_Click(int16_t index) {
  ComboBoxList items(LST_WHERE), relation(LST[1]), value(LST[2]);
  switch (index) {
    case 0: {
      nv::shell::settings_globals().Dialog_Result = 1;
      // Nothing to search for (the user-text table lists no item).
      if (items.list_index() < 0) return;
      nv::shell::Set_Busy_Pointer(-1);
      const int16_t field = int16_t(nv::lists::Get_List_Code(items));
      const int16_t op =
          relation.list_index() >= 0 ? int16_t(nv::lists::Get_List_Code(relation)) : int16_t(0);
      std::string text = nv::platform::ascii_upper(value.text());
      int32_t code = -1;
      if (value.tag() == nv::editor::kValueColour) {
        code = nv::editor::Value_Box_Entry(value).value_or(-1);
        text = std::to_string(code);
      } else if (value.list_index() >= 0) {
        code = value.item_data(value.list_index());
      }
      if (!nv::editor::Typed_Query_Value(field, op, value)) {
        nv::shell::Set_Busy_Pointer(0);
        return;
      }
      nv::editor::Save_Last_Query(items, relation, value);
      auto& set = nv::editor::pick_state().Selection_Set;
      set.assign(2, 0);
      nv::editor::Run_Item_Search(field, field, op, text, code, -1);
      if (set.empty()) set.assign(2, 0);
      const int32_t found = set[0];
      if (found <= 0) {
        nv::platform::msg_box("Query Failed - No Matches Found...", "Norvanta Error...",
                              NV_MB_OK | NV_MB_CRITICAL);
        nv::shell::Set_Busy_Pointer(0);
        return;
      }
      std::vector<int32_t> rows(set.begin(), set.begin() + std::min<size_t>(set.size(), size_t(found) + 1));
      auto& e = nv::editor::editor_seams();
      switch (caller()) {
        case 3:
          Node_Table_Rows() = rows;
          break;
        case 4:
          pipe_record_index() = rows;
          e.Selection_Kind = 0;
          break;
        case 64:
          Cust_Row_Index() = rows;
          break;
        case nv::shell::kFormViewGtx:
          Gtx_Query_Rows() = rows;
          break;
        case 45:
          e.Query_Item_Kind = set_kind_of(field, e.Query_Item_Kind);
          query_dialog_globals().Color_Query_Field = field;
          break;
        case 1000:
        case 1001:
        case 1002:
          break;
        default:
          nv::shell::Set_Busy_Pointer(0);
          return;
      }
      nv::platform::msg_box(found == 1 ? std::string("Query Successful - 1 Match Found...")
                                       : "Query Successful - " + std::to_string(found) + " Matches Found...",
                            "Norvanta Message...", NV_MB_OK | NV_MB_INFORMATION);
      nv::shell::Set_Busy_Pointer(0);
      break;
    }
    case 1:
      if (nv::shell::settings_globals().Dialog_Result == 0) nv::shell::settings_globals().Dialog_Result = -1;
      done(0);
      break;
    case 2:
      if (items.list_index() >= 0) saved_.save(items, relation, value);
      break;
    case 3:
      saved_.remove();
      break;
    default:
      break;
  }
}

void Show_SetQuery() {
  std::unique_ptr<SetQuery> w = std::move(pending());
  if (!w) {
    w = std::make_unique<SetQuery>(main_window());
    w->Form_Load();
  }
  nv::shell::run_modal(*w, [&] { w->CMD_Click(1); });
}

}  // namespace nv::tables
