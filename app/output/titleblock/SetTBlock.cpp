/*
 * Runs a modal dialog that builds a grid of values from a chosen .tdf definition and keeps them in
 * a .tbd file named after the model. Picking a name leads to File_IO(1), which rebuilds the rows
 * and lays stored values over them; Continue leads to File_IO(0), which writes them out.
 * Value_Item_ID and Value_Item_Row, both counted from 1, tie definition items to grid rows, and
 * RowData holds each row's kind. Two floating editors share the row in Edit_Row, so Save_LST_ED
 * has to close them before the rows are rebuilt or written.
 */
#include "output/titleblock/SetTBlock.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "choosers/choose_file.h"
#include "lists/file_lists.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "model/graphic_settings_file.h"
#include "output/titleblock/ViewTBDef.h"
#include "output/titleblock/tb_files.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "proptables/table_files.h"

namespace nv::output {

using namespace nv::platform;

namespace {

constexpr const char* kTitleWarning = "Norvanta Warning...";
// Counts a line break as one character, while to_crlf stores it as two: 1024 characters with 10
// breaks become 1034 in the cell.
constexpr int kMaxMultiline = 1024;

// A reference into the shared settings, through which the outcome reaches the caller: -1 for
// Cancel, 0 for Continue.
int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }

QWidget* main_window() {
  auto& f = nv::shell::neighbour_seams().Main_Window;
  return f ? f() : nullptr;
}

// The editor's lines end in LF; the grid and the file keep CR LF.
std::string to_crlf(const std::string& s) {
  std::string out;
  for (char c : s) {
    // Dropping any CR first means "a\r\nb" and "a\nb" both come out as "a\r\nb", never with a
    // doubled CR.
    if (c == '\r') continue;
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}
std::string to_lf(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != '\r') out += c;
  return out;
}

}  // namespace

SetTBlock::SetTBlock(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetTBlock");
  setWindowTitle("Title Block Values...");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  auto* outer = new QVBoxLayout(this);
  LBL[1] = new QLabel("Title Block Definition Filename...");
  LST_FILENAME = new QComboBox;
  LST_FILENAME->setObjectName("LST_FILENAME");
  LST_FILENAME->setToolTip("Name Of Title Block Definition To Use - Select An Item From The List");
  LBL[0] = new QLabel("Data Values...");
  GRD = new FlexGrid;
  GRD->setObjectName("GRD");
  GRD->setToolTip("Click A White Data Cell To Edit A Value");
  GRD->setMinimumSize(px_from_twips_x(7200), px_from_twips_y(3600));
  outer->addWidget(LBL[1]);
  outer->addWidget(LST_FILENAME);
  outer->addWidget(LBL[0]);
  outer->addWidget(GRD, 1);
  auto* buttons = new QHBoxLayout;
  // A button's position here is the index CMD_Click acts on, so captions, tips and that method
  // must keep one order.
  const char* captions[3] = {"Ca&ncel", "&Continue...", "&Open"};
  const char* tips[3] = {"Click To Return To The Plot Settings Screen", "Click To Proceed",
                         "Click To Open Values From Another Model"};
  for (int i = 0; i < 3; ++i) {
    CMD[i] = new QPushButton(captions[i]);
    CMD[i]->setToolTip(tips[i]);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one during an edit.
    CMD[i]->setAutoDefault(false);
    buttons->addWidget(CMD[i]);
    connect(CMD[i], &QPushButton::clicked, this, [this, i] { CMD_Click(static_cast<int16_t>(i)); });
  }
  outer->addLayout(buttons);
  // Both editors are children of the dialog but in no layout, because GRD_Click places them over a
  // cell itself.
  DAT_ED = new QPlainTextEdit(this);
  DAT_ED->setObjectName("DAT_ED");
  DAT_ED->setToolTip("Type Desired Text - Press Enter To Save");
  DAT_ED->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  DAT_ED->hide();
  connect(DAT_ED, &QPlainTextEdit::textChanged, this, [this] {
    const QString t = DAT_ED->toPlainText();
    // Setting the text fires textChanged again, but the cut text is exactly at the limit, so the
    // second pass stops there.
    if (t.size() > kMaxMultiline) DAT_ED->setPlainText(t.left(kMaxMultiline));
  });
  LST_ED = new QComboBox(this);
  LST_ED->setObjectName("LST_ED");
  LST_ED->setEditable(true);
  LST_ED->setInsertPolicy(QComboBox::NoInsert);
  LST_ED->setToolTip("Type Or Select A Value - Press Enter To Save");
  LST_ED->hide();
  LST_ED->lineEdit()->installEventFilter(this);
  DAT_ED->installEventFilter(this);
  connect(LST_ED, QOverload<int>::of(&QComboBox::activated), this, [this](int) { Save_LST_ED(1); });
  connect(GRD, &FlexGrid::Click, this, [this] { GRD_Click(); });
  connect(GRD, &FlexGrid::Scroll, this, [this] { Save_LST_ED(1); });
  connect(LST_FILENAME, QOverload<int>::of(&QComboBox::activated), this,
          [this](int) { LST_FILENAME_Click(); });
}

bool SetTBlock::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == LST_ED->lineEdit()) {
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Save_LST_ED(1);
        return true;
      }
      if (key == Qt::Key_Escape) {
        LST_ED->hide();
        return true;
      }
    }
    // Enter is left to this editor because its text can hold several lines; a grid click, a scroll
    // or Continue stores it. Escape only hides the editor, so the cell keeps its old text, and
    // returning true stops the key from also closing the dialog.
    if (watched == DAT_ED && key == Qt::Key_Escape) {
      DAT_ED->hide();
      return true;
    }
  }
  return FormDialog::eventFilter(watched, event);
}

std::string SetTBlock::chosen() const { return utf8_to_ansi(LST_FILENAME->currentText().toStdString()); }

void SetTBlock::layout_grid() {
  const QFontMetrics fm(font());
  // The sample text is only measured: its width in the dialog's font, trailing blanks included,
  // becomes the label column's width.
  const int32_t w0 = twips_from_px_x(fm.horizontalAdvance("Pan/Scroll Change - Horizontal   "));
  GRD->setColWidth(0, w0);
  fit_last_column(GRD);
}

void SetTBlock::resizeEvent(QResizeEvent* e) {
  nv::platform::LayoutScope in_resize;
  FormDialog::resizeEvent(e);
  // A resize can arrive before Form_Load has set the two columns, and the layout waits until then.
  if (GRD && GRD->Cols() == 2) layout_grid();
}

void SetTBlock::Form_Load() {
  nv::lists::ComboBoxList l(LST_FILENAME);
  nv::lists::Make_File_List(l, "TDF", 1);
  GRD->setCols(2);
  GRD->setRows(1);
  GRD->setFixedRows(1);
  GRD->setFixedCols(1);
  // No row is lower than LST_ED's preferred height, so the single-line editor fits over its cell.
  GRD->setRowHeightMin(twips_from_px_y(LST_ED->sizeHint().height()));
  GRD->setColAlignment(1, flexAlignLeftCenter);
  GRD->setColAlignment(0, flexAlignLeftCenter);
  GRD->setTextMatrix(0, 0, "Item...");
  GRD->setTextMatrix(0, 1, "Value...");
  layout_grid();
  nv::lists::Select_List_Text(l, nv::model::graphic_settings().Title_Block_Definition, 0);
  // The activated signal answers only to the user's choice, so the first definition has to be
  // loaded by a direct call.
  LST_FILENAME_Click();
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormSetTBlock, 0.5f, 0.5f, 0);
}

void SetTBlock::Form_Unload() { nv::shell::Save_Form_Placement(this, nv::shell::kFormSetTBlock, 0, 0); }

void SetTBlock::LST_FILENAME_Click() {
  const std::string name = chosen();
  if (name.empty()) {
    LBL[0]->hide();
    GRD->hide();
    return;
  }
  LBL[0]->show();
  GRD->show();
  // The empty data name makes File_IO take the values stored for the current model.
  File_IO(1, nv::shell::settings_globals().Definitions_Folder + name + ".tdf", "");
}

// Action 0 stores and ignores def_name, 1 loads, and any other value does nothing. data_name
// carries no extension; when it is empty, a load falls back to the current model and a store
// writes no file.
void SetTBlock::File_IO(int16_t action, const std::string& def_name, const std::string& data_name) {
  const auto& sg = nv::shell::settings_globals();
  if (action == 0) {
    const std::string name = nv::shell::Buffer_To_Text(chosen());
    nv::model::graphic_settings().Title_Block_Definition = name;
    nv::model::graphic_settings().Title_Block_Format = kTbdVersion;
    // A model without a name has no path for a values file, but its definition name and format are
    // already in the settings by now.
    if (data_name.empty()) return;
    std::vector<std::pair<std::string, std::string>> entries;
    for (int32_t r = 1; r < GRD->Rows(); ++r) {
      if (GRD->RowData(r) == 0) continue;
      // Finds the item that owns this row. Items without a row hold 0 and cannot match, since r
      // starts at 1.
      for (size_t i = 1; i < Value_Item_Row.size(); ++i)
        if (Value_Item_Row[i] == r) {
          entries.emplace_back(Value_Item_ID[i], GRD->TextMatrix(r, 1));
          break;
        }
    }
    const std::string path = data_name + ".tbd";
    if (!write_tbd(nv::tables::on_disk(path), name, entries))
      msg_box("Error Writing " + path + " - The Title Block Values Were Not Saved...", "Norvanta Error...",
              NV_MB_CRITICAL);
    return;
  }
  if (action != 1) return;
  if (nv::model::File_Exists(def_name) == 0) {
    beep();
    return;
  }
  // Discards an open edit, because its row belongs to the rows about to be replaced.
  Save_LST_ED(0);
  const TdfDefinition d = read_tdf(nv::tables::on_disk(def_name), "");
  // The count stated by the definition is not relied on: 12 stated with 9 items read gives 9, and
  // a negative count gives 0.
  const size_t n = d.item_count > 0 ? std::min<size_t>(size_t(d.item_count), d.items.size()) : 0;
  Value_Item_Count = static_cast<int16_t>(n);
  // One extra slot keeps the index counted from 1, which lets row 0, the heading, stand for "no
  // row".
  Value_Item_ID.assign(n + 1, std::string());
  Value_Item_Row.assign(n + 1, 0);
  GRD->setRows(1);
  const QFontMetrics fm(font());
  const int32_t h = twips_from_px_y(fm.boundingRect("ABCefg").height());
  const int32_t e = twips_from_px_y(LST_ED->sizeHint().height());
  for (size_t i = 1; i <= n; ++i) {
    const TdfItem& it = d.items[i - 1];
    // Upper case here and for the stored ids below makes the match ignore case; the ids are also
    // written back this way.
    Value_Item_ID[i] = ascii_upper(it.id);
    const int16_t type = type_line_code(it.type_line);
    // Appends a row and records it for item i. The kind put in RowData later decides whether the
    // row can be edited, and by which editor.
    const auto add = [&](int32_t kind) {
      const int32_t r = GRD->Rows();
      GRD->setRows(r + 1);
      GRD->setTextMatrix(r, 0, it.label);
      GRD->setTextMatrix(r, 1, "");
      GRD->set_cell_back_color(r, 1, 0);
      GRD->setRowData(r, kind);
      Value_Item_Row[i] = static_cast<int16_t>(r);
      return r;
    };
    if (type == 2) {
      const int32_t r = add(2);
      const int32_t m = std::clamp(type_line_number(it.type_line, 1, 3), 1, 100);
      // One editor height plus a text line for each further line, limited to the grid less one
      // editor height. With m = 4, h = 240 and e = 400 this is 1120; a grid 1300 high leaves room
      // for 900, so the row gets 900. It never falls below e.
      int32_t height = (m - 1) * h + e;
      const int32_t room = twips_from_px_y(GRD->height()) - e;
      if (room < height) height = std::max(room, e);
      GRD->setRowHeight(r, height);
      // setCellAlignment takes no cell and works on the current one, so the row and column are set
      // first; the current row is put back after the loop.
      GRD->setRow(r);
      GRD->setCol(1);
      GRD->setCellAlignment(flexAlignLeftTop);
    } else if (type == 3) {
      add(3);
    } else if (type == 0 && !it.label.empty()) {
      // Kind 0 marks a caption: GRD_Click refuses it and a store skips it. A type 0 item without a
      // label, or one of a type not handled here, gets no row.
      const int32_t r = add(0);
      GRD->set_cell_back_color(r, 1, kInactiveCellColor);
    }
  }
  GRD->setRow(GRD->Rows() > 1 ? 1 : 0);
  // With another version the rows stay but their values remain blank, as the stored ones are not
  // read.
  if (d.version != kTdfVersion) {
    msg_box(kTbdVersionsDiffer, kTitleWarning, NV_MB_EXCLAMATION);
    return;
  }
  const std::string values_path = (data_name.empty() ? sg.Current_Model : data_name) + ".tbd";
  // A path of just ".tbd" means neither a data name nor a current model was there to build it
  // from.
  if (values_path == ".tbd" || nv::model::File_Exists(values_path) == 0) return;
  const TbdValues v = read_tbd(nv::tables::on_disk(values_path));
  const std::string definition = nv::model::Get_File_Title(def_name);
  // A differing name only warns, and only while the preference is on; the values are still matched
  // by id below.
  if (v.definition != definition && sg.Preferences[1] != 0)
    msg_box(kTbdNamesDiffer, kTitleWarning, NV_MB_EXCLAMATION);
  // Stored ids unknown to the definition are passed over. If an id is stored twice the later value
  // wins; if the definition repeats one, only its first item is filled.
  for (const auto& [id, value] : v.entries) {
    const std::string key = ascii_upper(id);
    for (size_t i = 1; i < Value_Item_ID.size(); ++i)
      if (Value_Item_ID[i] == key) {
        if (Value_Item_Row[i] > 0)
          GRD->setTextMatrix(Value_Item_Row[i], 1, nv::shell::Buffer_To_Text(value, 1));
        break;
      }
  }
}

// A nonzero save puts the open editor's text into the cell at Edit_Row, zero throws it away, and
// both editors end up hidden, so a repeated call stores nothing. isHidden tells only of an
// explicit hide, so the test works even while the dialog itself is not on screen.
void SetTBlock::Save_LST_ED(int16_t save) {
  // A value holding a character the title block's one-byte file cannot hold
  // is refused, and the cell keeps what it held.
  const QString typed = !DAT_ED->isHidden() ? DAT_ED->toPlainText() : LST_ED->currentText();
  // With both editors closed, typed is only what LST_ED was left with, so it is not checked.
  if (save != 0 && !(DAT_ED->isHidden() && LST_ED->isHidden()) && !nv::shell::Typed_Text_Held(typed))
    save = 0;
  if (save != 0 && Edit_Row > 0 && Edit_Row < GRD->Rows()) {
    if (!DAT_ED->isHidden())
      GRD->setTextMatrix(Edit_Row, 1, to_crlf(utf8_to_ansi(DAT_ED->toPlainText().toStdString())));
    else if (!LST_ED->isHidden())
      GRD->setTextMatrix(Edit_Row, 1, utf8_to_ansi(LST_ED->currentText().toStdString()));
  }
  DAT_ED->hide();
  LST_ED->hide();
}

void SetTBlock::GRD_Click() {
  // Has to come before Edit_Row changes, since the open text belongs to the previous row.
  Save_LST_ED(1);
  const int32_t r = GRD->Row();
  if (GRD->Col() != 1) return;
  if (r < 1 || GRD->RowData(r) == 0) {
    beep();
    return;
  }
  Edit_Row = static_cast<int16_t>(r);
  // Over the cell: the grid's place plus the cell's.
  GRD->show_cell_whole();
  // The position is read after the cell is brought into view, because scrolling moves it. The grid
  // measures cells in twips, widgets in pixels.
  const int x = GRD->x() + px_from_twips_x(GRD->CellLeft()), y = GRD->y() + px_from_twips_y(GRD->CellTop());
  const int w = std::max(40, px_from_twips_x(GRD->ColWidth(1) - 240));
  const int h = px_from_twips_y(GRD->RowHeight(r));
  const std::string text = GRD->TextMatrix(r, 1);
  if (GRD->RowData(r) == 2) {
    // Save_LST_ED undoes both conversions, the encoding and the line ends, when it stores the
    // text.
    DAT_ED->setPlainText(QString::fromStdString(ansi_to_utf8(to_lf(text))));
    DAT_ED->setGeometry(x, y, w, h);
    GRD->add_cell_editor(DAT_ED);
    DAT_ED->show();
    DAT_ED->raise();
    DAT_ED->setFocus();
  } else {
    LST_ED->clear();
    LST_ED->setEditText(QString::fromStdString(ansi_to_utf8(text)));
    LST_ED->setGeometry(x, y, w, h);
    GRD->add_cell_editor(LST_ED);
    LST_ED->show();
    LST_ED->raise();
    LST_ED->setFocus();
    LST_ED->lineEdit()->selectAll();
  }
}

// Brings another model's values into the rows of the chosen definition; no file is written until
// Continue.
void SetTBlock::Get_Data() {
  const auto& sg = nv::shell::settings_globals();
  std::string start = sg.Current_Model.empty() ? sg.Definitions_Folder + "*.tbd"
                                               : nv::model::Get_Dir_Part(sg.Current_Model) + "/*.tbd";
  int16_t result = 0;
  // Cleared first, so that a nonzero value afterwards can only come from the chooser. It is
  // cleared again on the way out, so cancelling the chooser does not count as cancelling this
  // dialog.
  dialog_result() = 0;
  nv::shell::Choose_File(start, "Norvanta Title Block Definition Filename...", 0, result,
                         nv::shell::kModelChooser);
  if (dialog_result() != 0 || result == -1) {
    dialog_result() = 0;
    return;
  }
  const std::string data = nv::model::Strip_Extension(start);
  // File_IO would take an empty name as the current model and load the wrong values.
  if (data.empty()) return;
  File_IO(1, sg.Definitions_Folder + chosen() + ".tdf", data);
}

void SetTBlock::CMD_Click(int16_t index) {
  if (index == 0) {
    dialog_result() = -1;
    done(QDialog::Rejected);
  } else if (index == 1) {
    // File_IO(0) reads only the grid, so text still in an open editor has to reach its cell first.
    Save_LST_ED(1);
    // Marks the model as changed, since the definition name is about to be stored in its graphic
    // settings.
    nv::shell::model_io_state().Model_Saved = 0;
    File_IO(0, "", nv::shell::settings_globals().Current_Model);
    dialog_result() = 0;
    done(QDialog::Accepted);
  } else if (index == 2) {
    Get_Data();
  }
}

void Show_SetTBlock() {
  SetTBlock d(main_window());
  d.Form_Load();
  // Set before the dialog runs, so any way out other than Continue reads as a cancel.
  dialog_result() = -1;
  nv::shell::run_modal(d, [&d] { d.CMD_Click(0); });
}

}  // namespace nv::output
