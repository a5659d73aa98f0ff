#include "display/SetText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/form_placement.h"
#include "base/geometry_helpers.h"
#include "base/main_window_hooks.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "editwin/colour_box.h"
#include "editwin/editor_state.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "lists/item_vocabulary.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "platform/num_text.h"

namespace nv::editor {
namespace {

// A check-box list read and marked through the pick lists' interface.
class CheckList : public nv::lists::ListWidgetList {
 public:
  explicit CheckList(QListWidget* l) : ListWidgetList(l), list_(l) {}
  bool multi_select() const override { return true; }
  bool selected(int index) const override { return entry_checked(list_, index); }
  void set_selected(int index, bool on) override { set_entry_checked(list_, index, on); }

 private:
  QListWidget* list_;
};

void make_checkable(QListWidget* l) {
  for (int i = 0; i < l->count(); ++i) {
    l->item(i)->setFlags(l->item(i)->flags() | Qt::ItemIsUserCheckable);
    l->item(i)->setCheckState(Qt::Unchecked);
  }
}

struct KindSettings {
  int16_t count, first_slot, last_slot, size, rotation, limit, colour, style;
  std::vector<std::pair<const char*, int16_t>> options;
};

const KindSettings kPipe{43,
                         49,
                         67,
                         115,
                         -1,
                         134,
                         46,
                         135,
                         {{"Bold Font", 131},
                          {"Dimensional Units", 133},
                          {"Display For Pipe Elements Only", 68},
                          {"Leader Lines On Moved Text", 137},
                          {"Transparent Font", 130},
                          {"Variable Identifiers", 132}}};
const KindSettings kNode{44,
                         69,
                         88,
                         6,
                         120,
                         3,
                         47,
                         150,
                         {{"Bold Font", 40},
                          {"Dimensional Units", 42},
                          {"Leader Lines On Moved Text", 148},
                          {"Only Display For Nodes With Non-Zero Loads", 146},
                          {"Transparent Font", 39},
                          {"Variable Identifiers", 41}}};
const KindSettings kCust{45,
                         89,
                         108,
                         116,
                         121,
                         144,
                         48,
                         145,
                         {{"Bold Font", 141},
                          {"Dimensional Units", 143},
                          {"Leader Lines On Moved Text", 139},
                          {"Transparent Font", 140},
                          {"Variable Identifiers", 142}}};

QString general(double v) { return QString::fromLatin1(nv::platform::vb_cstr(v).c_str()); }

// A typed number as a whole number, halves to the even neighbour: read by
// the form's one check, which took every box before anything is applied.
int32_t whole(const nv::shell::BoxNumbers& typed, const QLineEdit* box, double scale = 1) {
  int32_t v = 0;
  nv::platform::to_int32_half_even(typed(box) * scale, v);
  return v;
}

struct KindControls {
  QListWidget *items, *options;
  QCheckBox* display;
  QLineEdit *size, *rotation, *limit;
  ColourBox* colour;
  QComboBox* style;
};

void load_kind(const KindSettings& k, const KindControls& c) {
  c.display->setChecked(Get_View_Setting(k.count) != 0);
  CheckList opts(c.options);
  for (int i = 0; i < c.options->count(); ++i) {
    const int32_t s = int32_t(c.options->item(i)->data(Qt::UserRole).toInt());
    nv::lists::Mark_List_Code(opts, s, int16_t(Get_View_Whole(int16_t(s)) != 0));
  }
  c.size->setText(general(Get_View_Setting(k.size)));
  if (c.rotation) c.rotation->setText(general(Get_View_Setting(k.rotation) / 10));
  c.limit->setText(general(Get_View_Setting(k.limit)));
  const int32_t colour = Get_View_Whole(k.colour);
  c.colour->set_back_colour(colour);
  c.colour->Tag = std::to_string(colour);
  nv::lists::ComboBoxList style(c.style);
  nv::lists::Select_List_Code(style, int16_t(Get_View_Whole(k.style, INT16_MIN, INT16_MAX)));
}

void load_items(const KindSettings& k, QListWidget* list) {
  CheckList l(list);
  for (int16_t s = k.first_slot; s <= k.last_slot; ++s) {
    const int32_t code = Get_View_Whole(s);
    if (code == 0) break;
    for (int i = 0; i < l.count(); ++i)
      if (l.item_data(i) == code) l.set_selected(i, true);
  }
  list->scrollToTop();
}

void apply_kind(const KindSettings& k, const KindControls& c, const nv::shell::BoxNumbers& typed) {
  for (int i = 0; i < c.options->count(); ++i)
    Set_View_Setting(int16_t(c.options->item(i)->data(Qt::UserRole).toInt()),
                     entry_checked(c.options, i) ? -1 : 0);
  Set_View_Setting(k.size, whole(typed, c.size));
  if (c.rotation) Set_View_Setting(k.rotation, whole(typed, c.rotation, 10));
  Set_View_Setting(k.limit, whole(typed, c.limit));
  Set_View_Setting(k.colour, c.colour->back_colour());
  nv::lists::ComboBoxList style(c.style);
  Set_View_Setting(k.style, nv::lists::Get_List_Code(style));
}

void apply_items(const KindSettings& k, QListWidget* list, bool display) {
  for (int16_t s = k.first_slot; s <= k.last_slot; ++s) Set_View_Setting(s, 0);
  CheckList l(list);
  int16_t slot = k.first_slot;
  int32_t stored = 0;
  for (int i = 0; i < l.count() && slot <= k.last_slot; ++i) {
    if (!l.selected(i)) continue;
    Set_View_Setting(slot++, l.item_data(i));
    ++stored;
  }
  Set_View_Setting(k.count, display ? stored : 0);
}

}  // namespace

void set_entry_checked(QListWidget* list, int index, bool on) {
  if (QListWidgetItem* it = list->item(index)) it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}
bool entry_checked(const QListWidget* list, int index) {
  const QListWidgetItem* it = list->item(index);
  return it && it->checkState() == Qt::Checked;
}

SetText::SetText(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetText");
  setWindowTitle("Text Display Settings...");
  auto* outer = new QVBoxLayout(this);
  TB = new QTabWidget(this);
  outer->addWidget(TB);
  auto page = [this](const char* tab, const char* kind, QListWidget*& items, QListWidget*& options,
                     QCheckBox*& display, QLineEdit*& size, QLineEdit** rotation, QLineEdit*& limit,
                     ColourBox*& colour, QComboBox*& style) {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    auto* general_frame = new QGroupBox("General Specifications...");
    auto* g = new QGridLayout(general_frame);
    display = new QCheckBox(QString("Display %1 Text Items").arg(kind));
    g->addWidget(display, 0, 0, 1, 2);
    int row = 1;
    auto add = [&](const char* label, QWidget* control) {
      g->addWidget(new QLabel(label), row, 0);
      g->addWidget(control, row++, 1);
    };
    size = new QLineEdit;
    add("Text Size:", size);
    if (rotation) {
      *rotation = new QLineEdit;
      add("Text Rotation:", *rotation);
    }
    limit = new QLineEdit;
    add("Display Limit:", limit);
    colour = new ColourBox;
    add("Text Color:", colour);
    style = new QComboBox;
    add("Text Size Style:", style);
    options = new QListWidget;
    g->addWidget(options, row, 0, 1, 2);
    g->setRowStretch(row, 1);
    auto* items_frame = new QGroupBox("Items...");
    auto* v = new QVBoxLayout(items_frame);
    items = new QListWidget;
    items->setMinimumWidth(260);
    v->addWidget(items);
    h->addWidget(general_frame);
    h->addWidget(items_frame, 1);
    TB->addTab(w, tab);
    for (QLineEdit* e : {size, limit}) e->installEventFilter(this);
    if (rotation) (*rotation)->installEventFilter(this);
    connect(colour, &ColourBox::clicked, colour, [colour] { colour->pick(); });
  };
  page("Pipe Items", "Pipe", LST_PIPE, LST_PIPE_OPT, CK_PIPE_OK, DAT_PIPE_SIZE, nullptr, DAT_PIPE_LIMIT,
       PNL_PIPE, LST_STYLE_P);
  page("Node Items", "Node", LST_NODE, LST_NODE_OPT, CK_NODE_OK, DAT_NODE_SIZE, &DAT_NODE_ROT, DAT_NODE_LIMIT,
       PNL_NODE, LST_STYLE_N);
  page("Customer Items", "Customer", LST_CUST, LST_CUST_OPT, CK_CUST_OK, DAT_CUST_SIZE, &DAT_CUST_ROT,
       DAT_CUST_LIMIT, PNL_CUST, LST_STYLE_C);
  auto* buttons = new QHBoxLayout;
  CMD_CLOSE = new QPushButton("&Apply");
  CMD_CANCEL = new QPushButton("Ca&ncel");
  buttons->addStretch();
  buttons->addWidget(CMD_CLOSE);
  buttons->addWidget(CMD_CANCEL);
  outer->addLayout(buttons);
  CMD_CLOSE->setAutoDefault(false);
  CMD_CANCEL->setAutoDefault(false);
  connect(CMD_CLOSE, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  connect(CMD_CANCEL, &QPushButton::clicked, this, [this] { CMD_CANCEL_Click(); });
  Form_Load();
}

bool SetText::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box) {
    if (event->type() == QEvent::FocusIn) nv::shell::Select_On_Focus(box);
    if (event->type() == QEvent::MouseButtonDblClick &&
        (box == DAT_PIPE_LIMIT || box == DAT_NODE_LIMIT || box == DAT_CUST_LIMIT)) {
      Limit_DblClick(box);
      return true;
    }
    if ((box == DAT_PIPE_SIZE || box == DAT_NODE_SIZE) && nv::shell::Enter_Moves_Focus(this, event))
      return true;
  }
  return FormDialog::eventFilter(watched, event);
}

void SetText::Form_Load() {
  const std::pair<QListWidget*, const KindSettings*> opts[] = {
      {LST_PIPE_OPT, &kPipe}, {LST_NODE_OPT, &kNode}, {LST_CUST_OPT, &kCust}};
  for (auto [list, k] : opts) {
    list->clear();
    for (const auto& [caption, setting] : k->options) {
      auto* it = new QListWidgetItem(caption, list);
      it->setData(Qt::UserRole, setting);
    }
    make_checkable(list);
  }
  {
    nv::lists::ListWidgetList p(LST_PIPE), n(LST_NODE), c(LST_CUST);
    nv::lists::Make_Pipe_List(p, "PDT_TEXT", 1);
    nv::lists::Make_Node_List(n, "NDT_TEXT", 1);
    nv::lists::Make_Cust_List(c, "CDT_TEXT", 1);
    for (QListWidget* l : {LST_PIPE, LST_NODE, LST_CUST}) make_checkable(l);
    for (QComboBox* s : {LST_STYLE_P, LST_STYLE_N, LST_STYLE_C}) {
      nv::lists::ComboBoxList l(s);
      nv::lists::Make_List(l, "FONTUS", 1);
    }
  }
  // Every entry whole: the option lists as wide as their longest caption,
  // the item lists as tall as the longest list.
  int rows = 0;
  for (QListWidget* l : {LST_PIPE, LST_NODE, LST_CUST}) rows = std::max(rows, l->count());
  for (QListWidget* l : {LST_PIPE, LST_NODE, LST_CUST})
    l->setMinimumHeight(rows * std::max(l->sizeHintForRow(0), 1) + 2 * l->frameWidth() + 4);
  for (QListWidget* l : {LST_PIPE_OPT, LST_NODE_OPT, LST_CUST_OPT}) {
    l->setMinimumWidth(l->sizeHintForColumn(0) + 2 * l->frameWidth() + 4);
    l->setMinimumHeight(l->count() * std::max(l->sizeHintForRow(0), 1) + 2 * l->frameWidth() + 4);
  }
  load_kind(kPipe, {LST_PIPE, LST_PIPE_OPT, CK_PIPE_OK, DAT_PIPE_SIZE, nullptr, DAT_PIPE_LIMIT, PNL_PIPE,
                    LST_STYLE_P});
  load_kind(kNode, {LST_NODE, LST_NODE_OPT, CK_NODE_OK, DAT_NODE_SIZE, DAT_NODE_ROT, DAT_NODE_LIMIT, PNL_NODE,
                    LST_STYLE_N});
  load_kind(kCust, {LST_CUST, LST_CUST_OPT, CK_CUST_OK, DAT_CUST_SIZE, DAT_CUST_ROT, DAT_CUST_LIMIT, PNL_CUST,
                    LST_STYLE_C});
  load_items(kPipe, LST_PIPE);
  load_items(kNode, LST_NODE);
  load_items(kCust, LST_CUST);
  if (cust_count() <= 0) TB->setTabEnabled(2, false);
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormSetText, 0.5f, 0.5f, 0);
  const int16_t tab = nv::shell::form_placement_state().Form_Table[nv::shell::kFormSetText].tab_index;
  TB->setCurrentIndex(tab >= 0 && tab < TB->count() && TB->isTabEnabled(tab) ? tab : 0);
}

void SetText::CMD_CLOSE_Click() {
  // Sizes, rotations and limits are whole numbers of a view setting.
  const nv::shell::BoxRange whole_number{[](double v) { return std::fabs(v) * 10 <= 2147483647.0; },
                                         "Text Setting", "Model"};
  double checked = 0;
  for (QLineEdit* b : {DAT_PIPE_SIZE, DAT_PIPE_LIMIT, DAT_NODE_SIZE, DAT_NODE_ROT, DAT_NODE_LIMIT, DAT_CUST_SIZE,
                       DAT_CUST_ROT, DAT_CUST_LIMIT})
    if (!nv::shell::Typed_Box_Number(b, checked, whole_number)) return;
  const std::optional<nv::shell::BoxNumbers> typed = nv::shell::Read_Boxes(
      {DAT_PIPE_SIZE, DAT_PIPE_LIMIT, DAT_NODE_SIZE, DAT_NODE_ROT, DAT_NODE_LIMIT, DAT_CUST_SIZE, DAT_CUST_ROT,
       DAT_CUST_LIMIT});
  if (!typed) return;
  nv::shell::model_io_state().Model_Saved = 0;
  apply_kind(kPipe, {LST_PIPE, LST_PIPE_OPT, CK_PIPE_OK, DAT_PIPE_SIZE, nullptr, DAT_PIPE_LIMIT, PNL_PIPE,
                     LST_STYLE_P}, *typed);
  apply_kind(kNode, {LST_NODE, LST_NODE_OPT, CK_NODE_OK, DAT_NODE_SIZE, DAT_NODE_ROT, DAT_NODE_LIMIT,
                     PNL_NODE, LST_STYLE_N}, *typed);
  apply_kind(kCust, {LST_CUST, LST_CUST_OPT, CK_CUST_OK, DAT_CUST_SIZE, DAT_CUST_ROT, DAT_CUST_LIMIT,
                     PNL_CUST, LST_STYLE_C}, *typed);
  apply_items(kPipe, LST_PIPE, CK_PIPE_OK->isChecked());
  apply_items(kNode, LST_NODE, CK_NODE_OK->isChecked());
  apply_items(kCust, LST_CUST, CK_CUST_OK->isChecked());
  nv::shell::settings_globals().Dialog_Result = 0;
  done(0);
}

void SetText::CMD_CANCEL_Click() {
  nv::shell::settings_globals().Dialog_Result = -1;
  done(0);
}

void SetText::Limit_DblClick(QLineEdit* box) {
  const int16_t v = current_view();
  const double w = View_Width(v), h = View_Height(v);
  const double diagonal = std::sqrt(w * w + h * h) * 1.01;
  // The latitude the repaint measures the view's diagonal at, so the limit
  // compares with the same length.
  const ViewExtents& e = view_state().View_Extents[size_t(v)];
  std::string unit;
  const double length = nv::shell::Coord_To_Length_Units(float(diagonal), unit, (e.Top + e.Bottom) / 2);
  box->setText(QString::fromLatin1(nv::platform::format_fixed(float(length), 0).c_str()));
}

void SetText::Form_Unload() {
  nv::shell::Save_Form_Placement(this, nv::shell::kFormSetText, int16_t(TB->currentIndex()), 0);
}

void Show_SetText() {
  SetText d(nv::shell::main_window_hooks().Main_Window());
  nv::shell::run_modal(d, [&] { d.CMD_CANCEL_Click(); });
}

}  // namespace nv::editor
