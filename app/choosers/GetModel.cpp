#include "choosers/GetModel.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/window_messages.h"
#include "base/window_seams.h"
#include "choosers/choose_file.h"
#include "model/model_file_set.h"
#include "model/model_version.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"

namespace nv::shell {
namespace {

int16_t& dialog_result() { return settings_globals().Dialog_Result; }
QString q(const std::string& ansi) { return QString::fromStdString(nv::platform::ansi_to_utf8(ansi)); }
std::string a(const QString& s) { return nv::platform::utf8_to_ansi(s.toStdString()); }

// The file a model's path names on disk (any letter case), empty if none.
std::string on_disk(const std::string& path) { return nv::model::find_file_on_disk(path); }

uintmax_t file_length(const std::string& native) {
  std::error_code ec;
  uintmax_t n = std::filesystem::file_size(native, ec);
  return ec ? 0 : n;
}

struct RecordSizes {
  const char* version;
  int32_t node, pipe, cust;
};

// Record counts from file lengths: the nearest whole number of records.
std::string item_count(uintmax_t length, int32_t record) {
  int32_t n = 0;
  if (record > 0) nv::platform::to_int32_half_even(static_cast<double>(length) / record, n);
  return std::to_string(n);
}

constexpr QColor kLightBlue(223, 223, 255), kGrey(223, 223, 223), kYellow(255, 255, 128),
    kLightYellow(255, 255, 192), kCyan(0, 255, 255), kLightCyan(192, 255, 255);

}  // namespace

ModelStatistics Model_Statistics(const std::string& combo) {
  ModelStatistics st;
  const std::string crlf = "\r\n";
  std::string t = nv::platform::ascii_upper(combo);
  // A pattern names no model: nothing to tell, rather than an unknown
  // format (the box shows a pattern whenever the folder changes).
  if (has_wildcard(combo)) return st;
  if (t.find(".HDR") == std::string::npos) {
    std::string native = on_disk(combo);
    if (native.empty()) {
      st.text = " Not Found!";
      return st;
    }
    uintmax_t n = file_length(native);
    std::string size;
    if (n <= 999)
      size = std::to_string(n) + " Bytes";
    else if (n < 1000000)
      size = nv::platform::format_fixed(n / 1000.0, 1) + " KBytes";
    else
      size = nv::platform::format_fixed(n / 1000000.0, 1) + " MBytes";
    st.text = " Size: " + size + " - Modified: " + file_date_text(native);
    return st;
  }
  // A model not made yet (a new model's name): nothing to tell, rather
  // than an unknown format.
  if (on_disk(combo).empty()) return st;
  const StartupGlobals& sg = startup_globals();
  RecordSizes sizes{};
  switch (nv::model::Get_Model_Version(combo, 0)) {
    case nv::model::kModelV9:
      sizes = {" 9.0", 194, 216, 162};
      break;
    case nv::model::kModelV10:
      sizes = {" 10.0", sg.Node_Record_Size > 0 ? sg.Node_Record_Size : 220,
               sg.Pipe_Record_Size > 0 ? sg.Pipe_Record_Size : 280,
               sg.Cust_Record_Size > 0 ? sg.Cust_Record_Size : 214};
      break;
    case nv::model::kModelV82:
      sizes = {" 8.2", 166, 224, 144};
      break;
    default:
      st.text = std::string(wmsg::kVintage) + crlf + crlf + wmsg::kNoStatistics;
      return st;
  }
  st.text = std::string("Last Modified With Norvanta Version: ") + sizes.version + crlf + crlf;
  if (t.size() < 5) {
    st.changes = false;
    return st;
  }
  // The base keeps the letters as typed: folders are case-sensitive here.
  std::string base = combo.substr(0, combo.size() - 4);
  auto records = [&](const char* label, const char* ext, int32_t size, bool say_none) {
    std::string native = on_disk(base + ext);
    if (!native.empty())
      st.text += std::string(label) + item_count(file_length(native), size) + " Items" + crlf +
                 "   Modified: " + file_date_text(native) + crlf;
    else if (say_none)
      st.text += std::string(label) + "None Found!" + crlf;
  };
  records("Nodes: ", ".ndt", sizes.node, true);
  records("Pipes: ", ".pdt", sizes.pipe, true);
  records("Customers: ", ".cdt", sizes.cust, false);
  std::string notes = on_disk(base + ".nts");
  if (!notes.empty()) {
    st.text += crlf + "Notes: ";
    nv::platform::VbTextReader r;
    std::string line;
    int guard = 0;
    if (r.open(notes))
      while (!r.eof() && r.line_input(line) && guard++ < 100000) st.text += crlf + line;
    st.text += crlf;
  }
  st.preview = on_disk(base + ".pvw");
  return st;
}

GetModel::GetModel(QWidget* parent) : ChooserDialog(parent) {
  setObjectName("GetModel");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  create_lists(this);
  DAT_FILENAME->setToolTip("Selected Model Name - Either Enter A Model Name Or Select A Name From The List");
  FILE_LST->setVisible(false);
  FILE_GRD = new QTableWidget(this);
  FILE_GRD->setToolTip("Select A Model From The List - Press DEL To Delete The Selected Model");
  FILE_GRD->horizontalHeader()->setVisible(false);
  FILE_GRD->verticalHeader()->setVisible(false);
  FILE_GRD->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FILE_GRD->setSelectionMode(QAbstractItemView::ContiguousSelection);
  FILE_GRD->setWordWrap(false);
  FILE_GRD->verticalHeader()->setDefaultSectionSize(FILE_GRD->fontMetrics().height() + 6);
  // Room for a name of some twenty letters beside its date.
  FILE_GRD->setMinimumWidth(FILE_GRD->fontMetrics().horizontalAdvance(QString(20, 'M')) +
                            FILE_GRD->fontMetrics().horizontalAdvance("2000-00-00 00:00:00") + 24);
  PNL = new QPlainTextEdit(this);
  PNL->setReadOnly(true);
  PNL->setToolTip("Model File Statistics");
  IMG = new QLabel(this);
  IMG->setScaledContents(true);
  IMG->setToolTip("Model Preview");
  IMG->setMinimumSize(120, 90);
  CMD[0] = new QPushButton("&Continue...", this);
  CMD[1] = new QPushButton("Ca&ncel", this);
  for (auto* b : CMD) b->setAutoDefault(false);
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel("Model Name: ", this), 0, 0);
  g->addWidget(DAT_FILENAME, 1, 0, 1, 2);
  g->addWidget(new QLabel("Drives:", this), 2, 0);
  g->addWidget(DRV_LST, 3, 0);
  g->addWidget(new QLabel("Directories:", this), 4, 0);
  g->addWidget(DIR_LST, 5, 0);
  g->addWidget(new QLabel("Models:", this), 2, 1);
  g->addWidget(FILE_GRD, 3, 1, 3, 1);
  g->addWidget(new QLabel("Model Statistics:", this), 0, 2);
  g->addWidget(PNL, 1, 2, 4, 1);
  g->addWidget(IMG, 5, 2);
  g->addWidget(CMD[0], 6, 1);
  g->addWidget(CMD[1], 6, 2);
  resize(sizeHint().expandedTo(QSize(900, 440)));

  connect(CMD[0], &QPushButton::clicked, this, [this] { CMD_Click(0); });
  connect(CMD[1], &QPushButton::clicked, this, [this] { CMD_Click(1); });
  connect(DRV_LST, &QComboBox::activated, this, &GetModel::DRV_LST_Change);
  connect(DIR_LST, &FolderList::path_changed, this, &GetModel::DIR_LST_Change);
  connect(FILE_GRD, &QTableWidget::cellClicked, this, &GetModel::FILE_GRD_Click);
  // A double-click on a model opens it, as its name and Continue do.
  connect(FILE_GRD, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
    if (row <= 0 || !FILE_GRD->item(row, 0)) return;
    FILE_GRD_Click(row, col);
    CMD_Click(0);
  });
  connect(DAT_FILENAME, &QComboBox::editTextChanged, this, &GetModel::DAT_FILENAME_Change);
  watch_keys({FILE_GRD});
  Form_Load();
}

void GetModel::Form_Load() {
  dialog_result() = 0;
  Set_Busy_Pointer(-1);
  FILE_GRD->setRowCount(10);
  FILE_GRD->setColumnCount(3);
  const char* captions[] = {"Name", "Date", "Hidden_Date"};
  for (int c = 0; c < 3; ++c) FILE_GRD->setItem(0, c, new QTableWidgetItem(captions[c]));
  // The date takes what it needs, the name the rest of the list, so that
  // models can be told apart at a glance; a long name scrolls.
  FILE_GRD->setColumnHidden(2, true);
  QHeaderView* h = FILE_GRD->horizontalHeader();
  h->setSectionResizeMode(0, QHeaderView::Stretch);
  h->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  for (const auto& line : read_history(model_history_path(), 9)) DAT_FILENAME->addItem(q(line));
  set_combo_text(DAT_FILENAME, chooser_globals().Chooser_Path);
  DRV_LST_Change();
  Restore_Form_Placement(this, kFormGetModel, 0.5f, 0.5f, 1);
  Set_Busy_Pointer(0);
}

void GetModel::Form_Unload() {
  const std::string& chosen = chooser_globals().Chooser_Path;
  // A cancelled chooser leaves the recent models as they were: the name or
  // pattern it was opened with would push a real model off the list.
  if (!chosen.empty() && dialog_result() == 0) {
    std::vector<std::string> lines;
    if (Ck_Filelist_Name(chosen, "")) lines.push_back(chosen);
    for (const auto& e : combo_items(DAT_FILENAME))
      if (Ck_Filelist_Name(e, chosen)) lines.push_back(e);
    write_history(model_history_path(), lines, 10);
  }
  Save_Form_Placement(this, kFormGetModel, 0, 1);
}

bool GetModel::Ck_Filelist_Name(const std::string& name, const std::string& other) {
  if (name.size() < 4) return false;
  if (nv::platform::ascii_upper(name.substr(name.size() - 4)) != ".HDR") return false;
  if (nv::model::Get_Extension(name).empty()) return false;
  return !nv::platform::ascii_iequals(name, other);
}

void GetModel::Set_Current_File(const std::string& path) {
  std::string folder, upper;
  nv::model::Split_Path_Upper(path, folder, upper);
  auto names = FILE_LST->names();
  if (!names.empty()) {
    FILE_LST->setCurrentRow(0);
    if (!upper.empty())
      for (size_t i = 0; i < names.size(); ++i)
        if (nv::platform::ascii_iequals(names[i], upper)) {
          FILE_LST->setCurrentRow(static_cast<int>(i));
          return;
        }
  }
  set_combo_text(DAT_FILENAME, path);
}

void GetModel::Make_File_Grid() {
  FILE_GRD->setRowCount(1);
  hilit_row_ = -1;
  for (const auto& name : FILE_LST->names()) {
    int r = FILE_GRD->rowCount();
    FILE_GRD->setRowCount(r + 1);
    std::string file = FILE_LST->path() + name;
    FILE_GRD->setItem(r, 0, new QTableWidgetItem(q(name)));
    FILE_GRD->setItem(r, 1, new QTableWidgetItem(q(file_date_text(file))));
    FILE_GRD->setItem(r, 2, new QTableWidgetItem(q(file_date_key(file))));
  }
}

void GetModel::Hilit_Row() {
  auto plain = [](const QColor& c) -> QColor {
    if (c == kLightBlue || c == kGrey) return QColor();
    if (c == kYellow) return kLightYellow;
    if (c == kCyan) return kLightCyan;
    return c;
  };
  auto lit = [](const QColor& c) -> QColor {
    if (c == kLightYellow) return kYellow;
    if (c == kLightCyan) return kCyan;
    if (!c.isValid()) return kLightBlue;
    return c;
  };
  auto colour = [](QTableWidgetItem* it) {
    return it->background().style() == Qt::NoBrush ? QColor() : it->background().color();
  };
  if (hilit_row_ >= 0 && hilit_row_ < FILE_GRD->rowCount())
    for (int c = 0; c < FILE_GRD->columnCount(); ++c)
      if (auto* it = FILE_GRD->item(hilit_row_, c)) {
        QColor p = plain(colour(it));
        it->setBackground(p.isValid() ? QBrush(p) : QBrush());
      }
  hilit_row_ = FILE_GRD->currentRow() < 0 ? -1 : FILE_GRD->currentRow();
  if (hilit_row_ < 0) return;
  for (int c = 0; c < FILE_GRD->columnCount(); ++c)
    if (auto* it = FILE_GRD->item(hilit_row_, c)) it->setBackground(lit(colour(it)));
}

void GetModel::point_lists_at(const std::string& folder) {
  if (DIR_LST->set_path(folder)) DRV_LST->set_drive_of(folder);
  FILE_LST->set_path(DIR_LST->path());
}

void GetModel::CMD_Click(int index) {
  if (index == 1) {
    dialog_result() = -1;
    done(QDialog::Rejected);
    return;
  }
  std::string text = combo_text(DAT_FILENAME);
  if (text.empty() || nv::model::Get_File_Title(text).empty()) {
    nv::platform::beep();
    DAT_FILENAME->setFocus();
    return;
  }
  Set_Busy_Pointer(-1);
  ChosenName c = split_chosen_text(text, DIR_LST->path());
  chooser_globals().Chooser_Path = c.folder + c.name;
  std::string list_ext =
      FILE_LST->pattern() == "*" ? std::string() : nv::model::Get_Extension(FILE_LST->pattern());
  Set_Busy_Pointer(0);
  if (has_wildcard(c.name)) {
    point_lists_at(c.folder);
    FILE_LST->set_pattern(nv::model::Strip_Extension(c.name) + ".hdr");
    Make_File_Grid();
    return;
  }
  const std::string& mode = Tag;
  if ((mode == "1" || mode == "2") && nv::model::Get_Extension(c.name).empty() && !list_ext.empty())
    c.name += "." + list_ext;
  // A model is named without its header's extension as well as with it.
  if (mode == "0" && nv::model::Get_Extension(c.name).empty() && !list_ext.empty() &&
      nv::model::File_Exists(c.folder + c.name, 1) == 0) {
    c.name += "." + list_ext;
    chooser_globals().Chooser_Path = c.folder + c.name;
  }
  // A name that cannot carry the files beside a model (its lock probe, its
  // backups) is refused where it is typed.
  if (mode == "2") {
    const std::string why = nv::model::Model_Name_Refusal(nv::model::Strip_Extension(c.folder + c.name));
    if (!why.empty()) {
      nv::platform::msg_box(why, nv::shell::wmsg::kTitleError, NV_MB_EXCLAMATION);
      DAT_FILENAME->setFocus();
      return;
    }
  }
  // A save's name is taken as typed: a model whose name differs from it only
  // in case is another one, not the one replaced.
  bool exists = mode == "2" ? nv::model::Model_Stands(nv::model::Strip_Extension(c.folder + c.name))
                            : nv::model::File_Exists(c.folder + c.name, 1) != 0;
  bool refused = false;
  if (!existence_answer(exists, refused)) {
    if (refused) {
      point_lists_at(c.folder);
      std::string ext = nv::model::Get_Extension(c.name);
      if (!ext.empty()) FILE_LST->set_pattern("*." + ext);
      Make_File_Grid();
    }
    return;
  }
  done(QDialog::Accepted);
}

void GetModel::DRV_LST_Change() {
  if (!DIR_LST->set_path(DRV_LST->drive())) {
    // Nothing to do: the folder list keeps its folder.
  }
  DRV_LST->set_drive_of(DIR_LST->path());
  set_combo_text(DAT_FILENAME, nv::model::Get_File_Part(combo_text(DAT_FILENAME)));
  Make_File_Grid();
}

void GetModel::DIR_LST_Change() {
  FILE_LST->set_path(DIR_LST->path());
  set_combo_text(DAT_FILENAME, text_in_folder(combo_text(DAT_FILENAME), DIR_LST->path()));
  Make_File_Grid();
}

void GetModel::FILE_GRD_Click(int row, int col) {
  if (row == 0) {
    if (FILE_GRD->rowCount() > 1)
      FILE_GRD->setRangeSelected(QTableWidgetSelectionRange(1, 0, FILE_GRD->rowCount() - 1, 1), true);
    if (col == 0) sort_grid(0);
    if (col == 1) sort_grid(2);
    return;
  }
  FILE_GRD->setCurrentCell(row, col);
  Hilit_Row();
  QTableWidgetItem* it = FILE_GRD->item(row, 0);
  if (!it) return;
  set_combo_text(DAT_FILENAME, with_trailing_separator(DIR_LST->path()) + a(it->text()));
  // The name taken from the list is selected, for typing over.
  if (DAT_FILENAME->lineEdit()) DAT_FILENAME->lineEdit()->selectAll();
  Show_Statistics();
}

void GetModel::sort_grid(int key) {
  bool descending = sort_toggle_ == 0;
  sort_toggle_ = descending ? 1 : 0;
  struct Row {
    std::array<QString, 3> cells;
  };
  std::vector<Row> rows;
  for (int r = 1; r < FILE_GRD->rowCount(); ++r) {
    Row row;
    for (int c = 0; c < 3; ++c)
      row.cells[c] = FILE_GRD->item(r, c) ? FILE_GRD->item(r, c)->text() : QString();
    rows.push_back(row);
  }
  auto less = [key](const Row& x, const Row& y) {
    bool okx = false, oky = false;
    double nx = x.cells[key].toDouble(&okx), ny = y.cells[key].toDouble(&oky);
    if (okx && oky) return nx < ny;
    return x.cells[key].compare(y.cells[key], Qt::CaseInsensitive) < 0;
  };
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const Row& x, const Row& y) { return descending ? less(y, x) : less(x, y); });
  for (size_t i = 0; i < rows.size(); ++i)
    for (int c = 0; c < 3; ++c)
      FILE_GRD->setItem(static_cast<int>(i) + 1, c, new QTableWidgetItem(rows[i].cells[c]));
  hilit_row_ = -1;
}

void GetModel::FILE_GRD_KeyUp(int key_code) {
  if (key_code != 46 && key_code != Qt::Key_Delete) return;
  int row = FILE_GRD->currentRow();
  if (row < 1 || row >= FILE_GRD->rowCount() - 1) return;
  std::string name = combo_text(DAT_FILENAME);
  if (nv::model::File_Exists(name, 1) == 0) return;
  std::string base = nv::model::Strip_Extension(name);
  if (base.empty()) return;
  if (base == settings_globals().Current_Model) {
    nv::platform::beep();
    return;
  }
  window_seams().Delete_Model(base);
  if (dialog_result() != 0) return;
  FILE_LST->refresh();
  FILE_GRD->removeRow(row);
  hilit_row_ = -1;
  set_combo_text(DAT_FILENAME, with_trailing_separator(DIR_LST->path()) + "*.hdr");
}

void GetModel::DAT_FILENAME_Change() { Show_Statistics(); }

void GetModel::Show_Statistics() {
  if (!isVisible()) return;
  IMG->clear();
  ModelStatistics st = Model_Statistics(combo_text(DAT_FILENAME));
  if (!st.changes) return;
  if (!st.preview.empty()) {
    QPixmap pm;
    if (pm.load(QString::fromStdString(st.preview))) IMG->setPixmap(pm);
  }
  PNL->setPlainText(q(st.text));
}

void GetModel::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Show_Statistics();
}

void GetModel::key_released(QObject* watched, int key) {
  if (watched == FILE_GRD) FILE_GRD_KeyUp(key);
}

}  // namespace nv::shell
