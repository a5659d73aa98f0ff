#include "shell/SetProject.h"

#include "platform/private_files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "base/file_locks.h"
#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_menu_messages.h"
#include "base/text_conversion.h"
#include "base/window_seams.h"
#include "choosers/choose_file.h"
#include "lists/file_lists.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "model/header_file.h"
#include "model/main_settings.h"
#include "model/model_file_set.h"
#include "platform/ansi.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "shell/Norvanta.h"
#include "shell/model_files.h"
#include "shell/preferences.h"
#include "store/nv10gdi.h"

namespace nv::shell {
namespace {

std::string upper(std::string_view s) { return nv::platform::ascii_upper(s); }
bool is_default(const std::string& s) { return s.empty() || upper(s) == "DEFAULT"; }

std::string text_of(const QComboBox* c) { return combo_text(c); }
// A box's whole text by the one reader of a typed line: none, said, for one
// with a line end inside.
std::string text_of(const QLineEdit* e) {
  return Typed_Line(nv::platform::utf8_to_ansi(e->text().toStdString())).value_or(std::string());
}

// A drop-down list takes a text only when it holds it (any case).
void set_list_text(QComboBox* c, const std::string& text) {
  nv::lists::ComboBoxList l(c);
  for (int i = 0; i < l.count(); ++i)
    if (upper(l.caption(i)) == upper(text)) {
      l.set_list_index(i);
      return;
    }
}

QComboBox* drop_down(QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setMinimumWidth(260);
  return c;
}

// The layer settings a project's drawing gets, by value code, in order.
constexpr std::pair<int16_t, double> kLayerSettings[] = {{2, 2}, {4, 1},  {5, 0},   {6, 0},  {11, 1}, {7, -1},
                                                         {8, 1}, {9, 10}, {10, -2}, {12, 0}, {13, 0}};

}  // namespace

SetProject::SetProject(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetProject");
  setWindowTitle("Project Specifications...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  LST_MODEL = drop_down(this);
  LST_DEFAULT = drop_down(this);
  LST_FAC = drop_down(this);
  LST_PIPE_LUT = drop_down(this);
  LST_SERV_LUT = drop_down(this);
  LST_PREF = drop_down(this);
  LST_CATT = drop_down(this);
  LST_PATT = drop_down(this);
  LST_NATT = drop_down(this);
  CK[0] = new QCheckBox("Attach A Linked Customer Attribute File:", this);
  CK[1] = new QCheckBox("Attach A Linked Pipe Attribute File:", this);
  CK_NATT = new QCheckBox("Attach A Linked Node Attribute File:", this);
  BACK_LST = new QListWidget(this);
  BACK_LST->setMinimumHeight(90);
  DAT[0] = new QLineEdit(this);
  DAT[0]->installEventFilter(this);
  const char* captions[6] = {
      "Ca&ncel", nullptr, "Select From Existing &Models", "Select From Existing &DXF Files",
      "&Open",   "&Save"};
  for (int16_t i = 0; i < 6; ++i) {
    if (!captions[i]) continue;
    CMD[i] = new QPushButton(captions[i], this);
    CMD[i]->setAutoDefault(false);
    connect(CMD[i], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  }
  CMD_CONTINUE = new QPushButton("&Continue...", this);
  CMD_CONTINUE->setAutoDefault(false);
  connect(CMD_CONTINUE, &QPushButton::clicked, this, &SetProject::CMD_CONTINUE_Click);
  connect(CK[0], &QCheckBox::clicked, this, [this] { CK_Click(0); });
  connect(CK[1], &QCheckBox::clicked, this, [this] { CK_Click(1); });
  connect(CK_NATT, &QCheckBox::clicked, this, &SetProject::CK_NATT_Click);
  connect(LST_MODEL, qOverload<int>(&QComboBox::activated), this, [this] { LST_MODEL_Click(); });
  connect(BACK_LST, &QListWidget::itemDoubleClicked, this, [this] { BACK_LST_DblClick(); });

  auto* g = new QGridLayout;
  int r = 0;
  auto row = [&](QWidget* label, QWidget* field) {
    g->addWidget(label, r, 0);
    g->addWidget(field, r++, 1);
  };
  LBL_DEFAULT = new QLabel("Default Settings:", this);
  LBL_FAC = new QLabel("Facility Settings:", this);
  LBL_PIPE_LUT = new QLabel("Pipe/Main Sizing Table:", this);
  LBL_SERV_LUT = new QLabel("Service Sizing Table:", this);
  row(new QLabel("Template Model:", this), LST_MODEL);
  row(LBL_DEFAULT, LST_DEFAULT);
  row(LBL_FAC, LST_FAC);
  row(LBL_PIPE_LUT, LST_PIPE_LUT);
  row(LBL_SERV_LUT, LST_SERV_LUT);
  row(new QLabel("Preference Settings:", this), LST_PREF);
  row(CK[0], LST_CATT);
  row(CK[1], LST_PATT);
  row(CK_NATT, LST_NATT);
  g->addWidget(new QLabel("Background Image Files...", this), r++, 0, 1, 2);
  g->addWidget(BACK_LST, r++, 0, 1, 2);
  g->addWidget(CMD[3], r++, 0, 1, 2, Qt::AlignLeft);
  g->addWidget(new QLabel("Model Name...", this), r++, 0, 1, 2);
  g->addWidget(DAT[0], r++, 0, 1, 2);
  g->addWidget(CMD[2], r++, 0, 1, 2, Qt::AlignLeft);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CMD[4]);
  buttons->addWidget(CMD[5]);
  buttons->addStretch(1);
  buttons->addWidget(CMD_CONTINUE);
  buttons->addWidget(CMD[0]);
  auto* top = new QVBoxLayout(this);
  top->addLayout(g);
  top->addLayout(buttons);
  Form_Load();
}

void SetProject::Form_Load() {
  const SettingsGlobals& g = settings_globals();
  using nv::lists::ComboBoxList;
  auto fill = [](QComboBox* c, const char* key, bool with_default) {
    ComboBoxList l(c);
    l.clear();
    if (with_default) l.add_item("Default");
    nv::lists::Make_File_List(l, key, 0);
  };
  fill(LST_MODEL, "HDR+", true);
  fill(LST_DEFAULT, "DFT", true);
  fill(LST_FAC, "FAC", true);
  fill(LST_PIPE_LUT, "PIPE_LUT", false);
  fill(LST_SERV_LUT, "PIPE_LUT", false);
  fill(LST_PREF, "PFS", true);
  for (QComboBox* c : {LST_CATT, LST_PATT, LST_NATT}) {
    fill(c, "DDF", false);
    c->setEnabled(false);
  }
  Project_Model_Path = g.Model_Folder + "NewProject";
  DAT[0]->setText(QString::fromStdString(nv::platform::ansi_to_utf8(Project_Model_Path + ".hdr")));
  BACK_LST->clear();
  Ini_IO(1, g.Settings_Folder + "SetProject.ini");
  const int16_t dm = model_values().Design_Method;
  auto take_dm_definitions = [this] {
    auto [cust, pipe] = menu_seams().Find_DM_Def_Files(0);
    Cust_Def_Name = cust;
    Pipe_Def_Name = pipe;
    set_list_text(LST_CATT, cust);
    set_list_text(LST_PATT, pipe);
  };
  bool service = dm == 100 || dm == 101 || dm == 102;
  LBL_SERV_LUT->setVisible(service);
  LST_SERV_LUT->setVisible(service);
  if (dm == 100 || dm == 102) {
    take_dm_definitions();
  } else if (dm == 101) {
    CK[0]->setChecked(true);
    CK[1]->setChecked(true);
    take_dm_definitions();
    for (QWidget* w : std::initializer_list<QWidget*>{CK[0], CK[1], LST_CATT, LST_PATT}) w->setVisible(false);
  } else {
    set_list_text(LST_CATT, Cust_Def_Name);
    set_list_text(LST_PATT, Pipe_Def_Name);
    set_list_text(LST_NATT, Node_Def_Name);
  }
  CK_Click(0);
  CK_Click(1);
  CK_NATT_Click();
  LST_MODEL_Click();
  adjustSize();  // placed by its laid-out size
  Place_Form_Over(this, kFormSetProject, 0.5f, 0.5f, neighbour_seams().Main_Window());
}

void SetProject::LST_MODEL_Click() {
  // A template brings its own settings and tables.
  bool on = is_default(text_of(LST_MODEL));
  for (QWidget* w : std::initializer_list<QWidget*>{LBL_DEFAULT, LST_DEFAULT, LBL_FAC, LST_FAC, LBL_PIPE_LUT,
                                                    LST_PIPE_LUT, LBL_SERV_LUT, LST_SERV_LUT})
    w->setEnabled(on);
}

void SetProject::CK_Click(int16_t index) {
  (index == 0 ? LST_CATT : LST_PATT)->setEnabled(CK[index]->isChecked());
}
void SetProject::CK_NATT_Click() { LST_NATT->setEnabled(CK_NATT->isChecked()); }

void SetProject::BACK_LST_DblClick() {
  if (QListWidgetItem* it = BACK_LST->currentItem()) delete it;
}

void SetProject::CMD_Click(int16_t index) {
  SettingsGlobals& g = settings_globals();
  switch (index) {
    case 0:
      g.Dialog_Result = -1;
      done(QDialog::Rejected);
      break;
    case 2: {
      std::string start = text_of(DAT[0]);
      if (start.empty()) start = g.Current_Model + ".hdr";
      int16_t result = 0;
      g.Dialog_Result = 0;
      Choose_File(start, smsg::kExistingModelsCaption, 2, result, kModelChooser);
      if (result == 0) DAT[0]->setText(QString::fromStdString(nv::platform::ansi_to_utf8(start)));
      break;
    }
    case 3: {
      std::string start = g.Model_Folder + "*.dxf";
      int16_t result = 0;
      g.Dialog_Result = 0;
      Choose_File(start, smsg::kExistingDxfCaption, 0, result, kFileChooser);
      if (result == 0 && upper(start).find(".DXF") != std::string::npos)
        BACK_LST->addItem(QString::fromStdString(nv::platform::ansi_to_utf8(start)));
      break;
    }
    case 4:
      Ini_IO(1, "");
      break;
    case 5:
      Ini_IO(0, "");
      break;
    default:
      break;
  }
}

void SetProject::Ini_IO(int16_t action, std::string path) {
  SettingsGlobals& g = settings_globals();
  if (path.empty()) {
    std::string start = g.Support_Settings_Folder + "*.gpj";
    std::string pattern = "*.gpj;*.prj";
    int16_t result = 0;
    g.Dialog_Result = 0;
    Choose_File(start, action == 0 ? smsg::kProjectSaveCaption : smsg::kProjectOpenCaption,
                action == 0 ? 2 : 0, result, kFileChooser, pattern);
    if (result != 0) return;
    path = action == 0 ? nv::model::Strip_Extension(start) + ".gpj" : start;
  }
  if (action == 0) {
    // Written beside the old file and put in its place at the end.
    nv::platform::VbTextWriter out;
    if (!nv::model::Side_File_Opened(out, to_native_path(path))) return;
    out.print_line(text_of(LST_MODEL));
    out.print_line(text_of(LST_DEFAULT));
    out.print_line(text_of(LST_SERV_LUT));
    out.print_line(text_of(LST_FAC));
    out.print_line(text_of(LST_PIPE_LUT));
    out.print_line(text_of(LST_PREF));
    out.print_line(text_of(LST_CATT));
    out.print_line(text_of(LST_PATT));
    out.print_integer(CK[0]->isChecked() ? 1 : 0);
    out.print_integer(CK[1]->isChecked() ? 1 : 0);
    out.print_integer(CK_NATT->isChecked() ? 1 : 0);
    out.print_line(text_of(LST_CATT));
    out.print_line(text_of(LST_PATT));
    out.print_line(text_of(LST_NATT));
    nv::model::Side_File_Closed(out);
    return;
  }
  if (neighbour_seams().File_Exists(path, 0) == 0) {
    for (QComboBox* c : {LST_MODEL, LST_DEFAULT, LST_FAC, LST_PREF}) set_list_text(c, "Default");
    set_list_text(LST_PIPE_LUT, "Pipe");
    set_list_text(LST_SERV_LUT, "Pipe");
    return;
  }
  nv::platform::VbTextReader in;
  if (!in.open(to_native_path(path))) return;
  std::string line;
  for (QComboBox* c :
       {LST_MODEL, LST_DEFAULT, LST_SERV_LUT, LST_FAC, LST_PIPE_LUT, LST_PREF, LST_CATT, LST_PATT})
    if (in.line_input(line)) set_list_text(c, line);
  for (QCheckBox* k : {CK[0], CK[1], CK_NATT}) {
    int16_t v = 0;
    if (in.input_int16(v)) k->setChecked(v == 1);
  }
  if (in.line_input(line)) Cust_Def_Name = line;
  if (in.line_input(line)) Pipe_Def_Name = line;
  if (in.line_input(line)) {
    Node_Def_Name = line;
    set_list_text(LST_NATT, line);
  }
  LST_MODEL_Click();
}

void SetProject::CMD_CONTINUE_Click() {
  SettingsGlobals& g = settings_globals();
  Ini_IO(0, g.Settings_Folder + "SetProject.ini");
  if (BACK_LST->count() == 0 && nv::platform::msg_box(smsg::kNoBackground, smsg::kTitleMessage,
                                                      NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES) {
    CMD_Click(3);
    return;
  }
  const std::string name = text_of(DAT[0]);
  if (neighbour_seams().File_Exists(name, 0) != 0 &&
      nv::platform::msg_box(smsg::kModelExists, smsg::kTitleMessage,
                            NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) != NV_ID_YES) {
    DAT[0]->setFocus();
    return;
  }
  if (nv::model::Path_Folder_Missing(name)) {
    nv::platform::msg_box(smsg::kBadModelPath, smsg::kTitleError, NV_MB_CRITICAL);
    DAT[0]->setFocus();
    return;
  }
  Make_Project();
  done(QDialog::Accepted);
}

void SetProject::Make_Project() {
  SettingsGlobals& g = settings_globals();
  MenuSeams& m = menu_seams();
  const std::string base = nv::model::Strip_Extension(text_of(DAT[0]));
  const std::string template_text = text_of(LST_MODEL);
  std::string template_model;
  if (!is_default(template_text)) {
    template_model = template_text.rfind("...", 0) == 0 ? g.Model_Folder + template_text.substr(3)
                                                        : g.Support_Settings_Folder + template_text;
    if (neighbour_seams().File_Exists(template_model + ".hdr", 0) == 0) {
      nv::platform::msg_box(smsg::kTemplateMissing, smsg::kTitleError, NV_MB_CRITICAL);
      return;
    }
  }
  const bool with_template = !template_model.empty();
  Set_Busy_Pointer(-1);
  if (!g.Current_Model.empty() && Close_Model(1, kFormSetProject) != 0) {
    Set_Busy_Pointer(0);  // the save question was cancelled: nothing changed
    return;
  }
  const std::string pref = text_of(LST_PREF);
  if (!is_default(pref)) Pref_File_IO(1, g.Support_Settings_Folder + pref + ".pfs", 0);
  // Attribute links of customers, pipes and nodes.
  const int16_t dm = model_values().Design_Method;
  const struct {
    int16_t kind;
    QCheckBox* box;
    QComboBox* list;
    const char* ext;
  } kinds[] = {{kAttCustomers, CK[0], LST_CATT, ".cdb"},
               {kAttPipes, CK[1], LST_PATT, ".pdb"},
               {kAttNodes, CK_NATT, LST_NATT, ".ndb"}};
  // The new model's files are written beside it and take its name whole:
  // a model standing there is kept until they stand.
  const bool made =
      Make_New_Model_Files(base, [&](nv::model::StagedModelSet& stage, const std::string& into) {
        if (with_template) nv::model::Copy_Support_Files(template_model, into);
        if (!nv::model::Load_Default_Header(with_template ? template_model + ".hdr" : std::string(),
                                            into + ".hdr"))
          stage.note_failure(to_native_path(base + ".hdr"));
        bool any = false;
        for (const auto& k : kinds) {
          m.Set_Att_Link(k.kind, 0, "");
          if (!k.box->isChecked()) continue;
          any = true;
          int16_t type = dm < 100 ? 6 : dm <= 101 ? 7 : dm == 102 ? 9 : 6;
          if (k.kind == kAttNodes) type = (dm < 100 || dm > 102) ? 6 : 0;
          // The link names the model's own table; the table is made beside.
          m.Set_Att_Link(k.kind, type, base + k.ext);
          m.Make_Att_DB(into, k.kind, g.Definitions_Folder + text_of(k.list) + ".ddf");
        }
        if (any) m.Write_Att_Settings(into);
        if (!with_template) Copy_File_Chunked(g.Settings_Folder + "dft_gcfg.ini", into + ".grf", 0);
      });
  if (!made) {
    // Its box has said what could not be written; nothing is open.
    Set_Busy_Pointer(0);
    g.Current_Model.clear();
    nv::model::Set_Main_Caption("");
    return;
  }
  nv::model::model_file_set().Last_Customer_Created = 0;
  nv::model::model_file_set().Last_Pipe_Created = 0;
  Set_Busy_Pointer(0);
  hide();
  g.Current_Model = base;
  g.Dialog_Result = 0;
  Open_Model(1, 0);
  if (!with_template && !is_default(text_of(LST_PIPE_LUT))) SetHdrVal(48, text_of(LST_PIPE_LUT).c_str());
  SetHdrVal(33, "0");
  if (!with_template && !LST_SERV_LUT->isHidden() && !is_default(text_of(LST_SERV_LUT)))
    SetHdrVal(65, text_of(LST_SERV_LUT).c_str());
  if (!with_template && !is_default(text_of(LST_FAC))) {
    Copy_File_Chunked(g.Support_Settings_Folder + text_of(LST_FAC) + ".fac", base + ".fac", 0);
    neighbour_seams().Load_Fac_Table(base + ".fac");
  }
  if (!with_template && !is_default(text_of(LST_DEFAULT)))
    m.Apply_Default_Settings(g.Support_Settings_Folder + text_of(LST_DEFAULT) + ".dfs");
  const int32_t layers = BACK_LST->count();
  if (layers > 0 && ReallocImg(layers) != 0) {
    for (int32_t i = 0; i < layers; ++i) {
      std::string file = nv::platform::utf8_to_ansi(BACK_LST->item(i)->text().toStdString());
      SetImgVal(i + 1, 1, file.c_str(), 0);
      for (const auto& [code, value] : kLayerSettings) SetImgVal(i + 1, code, "", value);
    }
    for (int32_t i = 1; i <= layers; ++i) m.Load_Background_Image(i);
  }
  if (g.Dialog_Result != 0) {
    nv::platform::msg_box(smsg::error_opening(base), smsg::kTitleError, NV_MB_CRITICAL);
    g.Current_Model.clear();
    nv::model::Set_Main_Caption("");
    return;
  }
  nv::model::Set_Main_Caption(g.Current_Model);
  int16_t zero = 0;
  main_window()->mnug_Click(zero);
  m.CMD__Router(5);
  Show_Status("Model Created - " + g.Current_Model);
}

void SetProject::Form_Unload() { Save_Form_Placement(this, kFormSetProject, 0, 0); }

bool SetProject::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DAT[0]) {
    if (event->type() == QEvent::FocusIn) neighbour_seams().Select_All_Text(DAT[0]);
    if (Enter_Moves_Focus(this, event)) return true;
  }
  return FormDialog::eventFilter(watched, event);
}

void Show_SetProject() {
  SetProject d(neighbour_seams().Main_Window());
  run_modal(d, [&] { d.CMD_Click(0); });
}

}  // namespace nv::shell
