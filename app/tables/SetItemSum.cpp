#include "tables/SetItemSum.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>

#include "base/chooser_lists.h"
#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/edit_fields.h"
#include "editor/selection/query_files.h"
#include "editor/selection/query_lists.h"
#include "editor/selection/query_memory.h"
#include "editwin/editor_seams.h"
#include "editwin/picking.h"
#include "lists/item_vocabulary.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "lists/unit_lists.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"
#include "tables/fnct_calc.h"
#include "tables/table_window.h"

namespace nv::tables {
namespace {

constexpr int16_t kPipeLength = 9, kPipeCustomers = 22, kCustLoad = 404, kCustUnits = 421;

int32_t code_of(const QComboBox* c, int32_t none = -1) {
  return c->currentIndex() >= 0 ? c->currentData().toInt() : none;
}

double store_count(int32_t code) {
  char none[2] = {};
  return code == 100 ? GetPdtVal(0, none, 100) : GetCdtVal(1, none, 448);
}

}  // namespace

ItemSumMemory& item_sum_memory() {
  static ItemSumMemory m;
  return m;
}

std::string Item_Sum_Text(int16_t item, const std::string& unit, int32_t* counted) {
  const auto& set = nv::editor::pick_state().Selection_Set;
  const int32_t n = set.empty() ? 0 : std::min<int32_t>(set[0], int32_t(set.size()) - 1);
  double total = 0;
  int64_t units = 0;
  int32_t summed = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t r = set[size_t(i)];
    // A regulator's or a valve's length field holds its setting: no length.
    if (item != kPipeLength || GetPdtVal(r, nullptr, 4) == 0) ++summed;
    if (item == kPipeLength) {
      total += nv::editor::pipe_length_base(r);
    } else if (item == kCustLoad) {
      // A unit count of 0 or below carries no load: adding it would take
      // load off the total.
      const double count = GetCdtVal(r, nullptr, 421);
      if (count > 0) total += count * GetCdtVal(r, nullptr, 445);
    } else if (item == kCustUnits) {
      const int32_t count = int32_t(GetCdtVal(r, nullptr, 421));
      if (count > 0) units += count;
    } else if (item == kPipeCustomers) {
      total += GetPdtVal(r, nullptr, 22);
    }
  }
  if (counted) *counted = summed;
  if (item == kCustUnits) return std::to_string(units) + " " + unit;
  if (item == kPipeCustomers) return nv::platform::format_fixed(total, 0) + " " + unit;
  if (item != kPipeLength && item != kCustLoad) return {};
  double factor = nv::shell::Get_Unit_Factor(item == kPipeLength ? "LUS" : "QUS", unit);
  // Flow factors are singles: a total of 12,480 CFH over a single 1/1000
  // would read 12,479,999.4 Btu/hr. The factor is taken at the decimal it
  // stands for, so the total keeps the digits of its double sum.
  if (item == kCustLoad) nv::platform::parse_double(nv::platform::vb_cstr_single(float(factor)), factor);
  return nv::platform::format_fixed(factor != 0 ? total / factor : 0, 3) + " " + unit;
}

SetItemSum::SetItemSum(QWidget* parent) : QWidget(parent) {
  setObjectName("SetItemSum");
  setWindowTitle("Item Summary Specifications...");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  static const char* const kFrames[3] = {"Value Setting...", "Search Specification...",
                                         "Saved Specifications..."};
  for (int i = 0; i < 3; ++i) {
    FRM[i] = new QGroupBox(kFrames[i], this);
    FRM[i]->setObjectName(QString("FRM_%1").arg(i));
  }
  auto combo = [](QWidget* parent, const char* name, bool editable, const char* tip) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setToolTip(tip);
    c->setMinimumWidth(300);
    return c;
  };
  LST_ITEM = combo(FRM[0], "LST_ITEM", false, "Item To Set Value For - Select An Item From The List");
  LST[1] = combo(FRM[0], "LST_1", false, "Dimensional Unit - Select An Item From The List");
  LST[2] = combo(FRM[1], "LST_2", false, "Item To Query - Select An Item From The List");
  LST[3] = combo(FRM[1], "LST_3", false, "Query Operator - Select An Item From The List");
  LST[4] =
      combo(FRM[1], "LST_4", true, "Query Condition - Either Type A Value Or Select An Item From The List");
  LST[5] = combo(FRM[2], "LST_5", false, "Saved Specifications - Select An Item From The List");
  static const char* const kDatTips[2] = {"Total Value Of Set Item For Found Features",
                                          "Total Number Of Features Matching Search Specification"};
  for (int i = 0; i < 2; ++i) {
    DAT[i] = new QLineEdit(FRM[0]);
    DAT[i]->setObjectName(QString("DAT_%1").arg(i));
    DAT[i]->setReadOnly(true);
    DAT[i]->setToolTip(kDatTips[i]);
    DAT[i]->setStyleSheet("QLineEdit { background-color: rgb(255,255,128); }");
  }
  auto* g0 = new QGridLayout(FRM[0]);
  const char* const kLabels0[4] = {"Item...", "Units...", "Number Found:", "Total Item Value:"};
  QWidget* w0[4] = {LST_ITEM, LST[1], DAT[1], DAT[0]};
  for (int i = 0; i < 4; ++i) {
    LBL[i] = new QLabel(kLabels0[i], FRM[0]);
    g0->addWidget(LBL[i], i, 0);
    g0->addWidget(w0[i], i, 1);
  }
  auto* g1 = new QGridLayout(FRM[1]);
  const char* const kLabels1[3] = {"Where...", "Is...", "To..."};
  for (int i = 0; i < 3; ++i) {
    LBL[4 + i] = new QLabel(kLabels1[i], FRM[1]);
    g1->addWidget(LBL[4 + i], i, 0);
    g1->addWidget(LST[2 + i], i, 1);
  }
  static const char* const kCaptions[4] = {"Ca&lculate", "&Close", "&Save Current Specification",
                                           "&Delete Displayed Specification"};
  static const char* const kTips[4] = {"Click To Calculate Results", "Click To Exit",
                                       "Click To Save The Currently Displayed Specification",
                                       "Click To Delete The Currently Displayed Specification"};
  for (int i = 0; i < 4; ++i) {
    CMD[i] = new QPushButton(kCaptions[i], this);
    CMD[i]->setObjectName(QString("CMD_%1").arg(i));
    CMD[i]->setToolTip(kTips[i]);
    connect(CMD[i], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  }
  // Both frames keep their labels narrow and give the lists the width.
  for (QGridLayout* g : {g0, g1}) {
    g->setColumnMinimumWidth(0, 120);
    g->setColumnStretch(1, 1);
  }
  auto* g2 = new QVBoxLayout(FRM[2]);
  g2->addWidget(LST[5]);
  auto* saved = new QHBoxLayout;
  saved->addWidget(CMD[2]);
  saved->addWidget(CMD[3]);
  g2->addLayout(saved);
  auto* root = new QVBoxLayout(this);
  for (QGroupBox* f : FRM) root->addWidget(f);
  auto* row = new QHBoxLayout;
  row->addWidget(CMD[0]);
  row->addWidget(CMD[1]);
  root->addLayout(row);
  connect(LST_ITEM, qOverload<int>(&QComboBox::activated), this, [this](int) { LST_ITEM_Click(); });
  for (int i = 1; i <= 5; ++i) {
    LST[i]->installEventFilter(this);
    connect(LST[i], qOverload<int>(&QComboBox::activated), this, [this, i](int) { LST_Click(i); });
  }
  LST_ITEM->installEventFilter(this);
}

void SetItemSum::Form_Load() {
  last_item_ = -1;
  nv::lists::ComboBoxList items(LST_ITEM, true);
  items.clear();
  bool pipes = false;
  if (store_count(100) > 0) {
    nv::lists::Make_Pipe_List(items, "PDT_ITEM_SUM", 1);
    pipes = true;
  }
  if (store_count(448) > 0) nv::lists::Make_Cust_List(items, "CDT_ITEM_SUM", pipes ? 0 : 1);
  list_saved();
  if (LST[5]->count() > 0) LST[5]->setCurrentIndex(0);
  const ItemSumMemory& m = item_sum_memory();
  if (LST_ITEM->count() > 0) {
    nv::lists::Select_List_Code(items, m.item);
    LST_ITEM_Click();
  }
  nv::lists::ComboBoxList units(LST[1]);
  nv::lists::Select_List_Text(units, m.unit, 0);
  nv::lists::ComboBoxList fields(LST[2]), relations(LST[3]), values(LST[4]);
  nv::editor::Restore_Last_Query(nv::editor::query_memory().Last_Search_Field, fields, relations, values,
                                 [this] { LST_Click(2); });
  nv::shell::Restore_Form_Placement(this, 0, 0.5f, 0.5f, 0);
}

void SetItemSum::fill_search_fields(int16_t item) {
  nv::lists::ComboBoxList fields(LST[2], true);
  const int16_t item_class = Field_Item_Class(item);
  if (item_class == 4) {
    nv::lists::Make_Cust_List(fields, "CDT_ITEM", 1);
    nv::lists::Make_Cust_List(fields, "CDT_CATT", 0);
    nv::lists::Make_Cust_List(fields, "CDT_GRPH", 0);
  } else if (item_class == 3) {
    nv::lists::Make_Pipe_List(fields, "PDT_ITEM", 1);
    nv::lists::Make_Pipe_List(fields, "PDT_PATT", 0);
    nv::lists::Make_Pipe_List(fields, "PDT_GRPH", 0);
  }
  if (LST[2]->count() > 0) {
    LST[2]->setCurrentIndex(0);
    LST_Click(2);
  }
}

void SetItemSum::LST_ITEM_Click() {
  const int32_t code = code_of(LST_ITEM);
  LST[1]->setEnabled(true);
  nv::lists::ComboBoxList units(LST[1], true);
  if (code == kPipeLength) {
    nv::lists::Make_Unit_List(units, "LUS", 1);
  } else if (code == kCustLoad) {
    nv::lists::Make_Unit_List(units, "QUS", 1);
  } else {
    LST[1]->setEnabled(false);
  }
  if (LST[1]->isEnabled() && LST[1]->currentIndex() < 0 && LST[1]->count() > 0) LST[1]->setCurrentIndex(0);
  if (code != last_item_) fill_search_fields(int16_t(code));
  last_item_ = int16_t(code);
  Clear_Form();
}

void SetItemSum::LST_Click(int index) {
  if (index == 2) {
    const int16_t field = int16_t(code_of(LST[2]));
    nv::lists::ComboBoxList relations(LST[3]);
    nv::editor::Fill_Operator_List(field, relations);
    nv::lists::ComboBoxList values(LST[4]);
    nv::editor::Fill_Value_List(field, values, 0);
  } else if (index == 5 && LST[5]->currentIndex() >= 0) {
    const int32_t k = LST[5]->currentData().toInt();
    const std::string path = k >= 0 && size_t(k) < files_.size()
                                 ? nv::shell::settings_globals().Settings_Folder + files_[size_t(k)]
                                 : std::string();
    if (!path.empty() && std::filesystem::exists(path)) {
      nv::lists::ComboBoxList fields(LST[2]), relations(LST[3]), values(LST[4]);
      nv::editor::Query_File_IO(1, path, fields, relations, values, [this] { LST_Click(2); });
    } else
      nv::platform::beep();
  }
  Clear_Form();
}

void SetItemSum::Clear_Form() {
  DAT[0]->clear();
  DAT[1]->clear();
}

void SetItemSum::Calc_ItemSum(int16_t item, const std::string& unit, int16_t field, int16_t relation,
                              const std::string& value, int32_t value_code) {
  nv::editor::editor_seams().Query_Caller = 109;
  int16_t mode = -1;
  Run_Item_Search(item, field, relation, value, value_code, mode);
  nv::shell::Set_Busy_Pointer(-1);
  int32_t counted = 0;
  const std::string text = Item_Sum_Text(item, unit, &counted);
  DAT[0]->setText(QString::fromStdString(text));
  DAT[1]->setText(QString::number(counted));
  nv::shell::Set_Busy_Pointer(0);
}

void SetItemSum::CMD_Click(int index) {
  switch (index) {
    case 0: {
      const int16_t item = int16_t(code_of(LST_ITEM));
      // The boxes' whole texts by the one reader of a typed line: one with a
      // line end inside is refused in its words, never searched cut.
      const std::optional<std::string> unit =
          LST[1]->isEnabled() ? nv::shell::Typed_Line(nv::shell::combo_text(LST[1])) : std::string();
      if (!unit) return;
      const int16_t field = int16_t(code_of(LST[2]));
      const int16_t relation = int16_t(code_of(LST[3], 0));
      const std::optional<std::string> typed_value = nv::shell::Typed_Line(nv::shell::combo_text(LST[4]));
      if (!typed_value) return;
      const std::string& value = *typed_value;
      const int32_t value_code = code_of(LST[4]);
      if (!nv::editor::Typed_Query_Value(field, relation, nv::lists::ComboBoxList(LST[4]))) return;
      nv::editor::query_memory().Last_Search_Field = field;
      save_last_query();
      Calc_ItemSum(item, *unit, field, relation, value, value_code);
      break;
    }
    case 1: {
      ItemSumMemory& m = item_sum_memory();
      m.item = int16_t(code_of(LST_ITEM, 0));
      m.unit = nv::shell::combo_text(LST[1]);
      nv::editor::query_memory().Last_Search_Field = int16_t(code_of(LST[2], 0));
      save_last_query();
      Form_Unload();
      close_mdi_dialog(this);
      break;
    }
    case 2: {
      const int16_t field = int16_t(code_of(LST[2]));
      if (nv::editor::Colour_Field(field) && code_of(LST[4]) == 0) {
        nv::platform::msg_box("Cannot Save Specification With Color Value...", "Norvanta Warning...",
                              NV_MB_OK | NV_MB_CRITICAL);
        return;
      }
      nv::lists::ComboBoxList fields(LST[2]), relations(LST[3]), values(LST[4]);
      nv::editor::Query_File_IO(0, nv::editor::New_Query_File_Path(), fields, relations, values);
      list_saved();
      LST[5]->setCurrentIndex(-1);
      if (nv::shell::settings_globals().Preferences[1] != 0)
        nv::platform::msg_box("Query Saved...", "Norvanta Reminder...", NV_MB_OK | NV_MB_INFORMATION);
      break;
    }
    case 3: {
      const std::string caption = nv::shell::combo_text(LST[5]);
      if (caption.empty() || LST[5]->currentIndex() < 0) return;
      if (nv::platform::msg_box("Really Delete " + caption + "...", "Norvanta Message...",
                                NV_MB_YESNO | NV_MB_QUESTION | NV_MB_DEFBUTTON2) != NV_ID_YES)
        return;
      const int32_t k = LST[5]->currentData().toInt();
      if (k >= 0 && size_t(k) < files_.size()) {
        std::error_code ec;
        std::filesystem::remove(nv::shell::settings_globals().Settings_Folder + files_[size_t(k)], ec);
      }
      list_saved();
      nv::platform::msg_box(caption + " Deleted...", "Norvanta Message...", NV_MB_OK | NV_MB_EXCLAMATION);
      break;
    }
    default:
      break;
  }
}

void SetItemSum::list_saved() {
  nv::lists::ComboBoxList saved(LST[5], true);
  nv::editor::List_Saved_Queries(saved, files_);
}

void SetItemSum::save_last_query() {
  const nv::lists::ComboBoxList fields(LST[2]), relations(LST[3]), values(LST[4]);
  nv::editor::Save_Last_Query(fields, relations, values);
}

void SetItemSum::Form_Unload() { nv::shell::Save_Form_Placement(this, 109, 0, 0); }

bool SetItemSum::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
    // Esc leaves as Close does, unless it closes a list's open drop-down.
    auto* list = qobject_cast<QComboBox*>(watched);
    if (key == Qt::Key_Escape && !(list && list->view() && list->view()->isVisible())) {
      CMD_Click(1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

SetItemSum* Show_SetItemSum() {
  auto* d = new SetItemSum;
  show_mdi_dialog(d, [d] { d->Form_Load(); });
  return d;
}

}  // namespace nv::tables
