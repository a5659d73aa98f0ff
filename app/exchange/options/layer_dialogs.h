// What the KML and DXF import option dialogs share besides their grid:
// two tabbed pages over two rows of buttons, the settings-file chooser,
// the clearing question and the tolerance boxes' rule.
#pragma once

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace nv::exchange {

// The option dialogs' window: fixed size, no minimise or maximise box, a
// close box unless close_box is false, bold text.
void fixed_bold_dialog(QWidget* dialog, bool close_box = true);

class LayerDialogFrame {
 public:
  // Lays out dialog: tabs made in tabs, pages in pages, buttons below.
  LayerDialogFrame(QWidget* dialog, QTabWidget*& tabs, std::array<QWidget*, 2>& pages);
  // Page i with its caption; its grid has labels in column 0 and their
  // boxes in column 1.
  QGridLayout* page(int i, const char* caption);
  // A button at row, col of g (the buttons' grid below the tabs for none).
  QPushButton* button(QGridLayout* g, int row, int col, const char* text, const char* tip, int span = 1);
  // A drop-down list in column 1 of g, typed into when editable.
  QComboBox* list(QGridLayout* g, int row, const char* tip, bool editable = false);
  // A list that holds a value of the files but is never shown.
  QComboBox* hidden_list(QWidget* parent, const char* tip);

 private:
  QWidget* dialog_;
  QTabWidget* tabs_;
  std::array<QWidget*, 2>& pages_;
  QGridLayout* buttons_;
};

// A source file that is not there: logged in the export dialog, the
// import cancelled; true then, and the dialog does not load further.
bool source_missing(const std::string& source);
// Shows the tab recorded for the form, then enables its page alone.
void restore_tab(QTabWidget* tabs, std::array<QWidget*, 2>& pages, int16_t form);
// Tab 0 or 1 shown: its page enabled, the other disabled.
void enable_tab_page(QTabWidget* tabs, std::array<QWidget*, 2>& pages);
// The unload of an option dialog: the last-used file written by write
// unless cancelled, every other outcome than 0 made -1, the placement and
// tab of the form kept (in its placement file too unless placement_file 0).
void unload_options(QWidget* dialog, int16_t form, int16_t tab, const std::function<void()>& write,
                    uint8_t placement_file = 1);

QString qt_text(const std::string& ansi);
// Select_List_Text and Select_List_Code on a drop-down list.
void select_text(QComboBox* box, const std::string& text);
void select_code(QComboBox* box, int16_t code);
// Selects the entry of the unit under any spelling of the unit set key
// ("FT" is "Feet"); when none names it, as Select_List_Text does, and false.
bool select_unit(QComboBox* box, std::string_view key, const std::string& unit);
// The coordinate unit a projection file declares: degrees for a
// geographic system, else the linear unit by its size in metres; empty
// when the file says neither or is not there.
std::string prj_coordinate_unit(const std::string& path);
// No file to read: the source's units those its projection file declares,
// else the model's; the model's units the model's; scale 1, no shift.
void default_placement(QComboBox* source_units, QComboBox* model_units, QLineEdit* scale, QLineEdit* x,
                       QLineEdit* y, const std::string& source);
// Every entry of from appended, in order, to each of the lists.
void copy_entries(QComboBox* from, std::initializer_list<QComboBox*> to);
// A tolerance box's value for a file: its number in invariant form, 0 for
// a negative value; none for a text that is no number (refused in the
// words of the box named `what`), which no file is written with.
std::optional<std::string> tolerance_text(QComboBox* box, const std::string& what = "Fuzzy Tolerance");
// "Really Clear Current Layer Assigments..." answered Yes.
bool ask_clear_layers();
// The file chooser on Settings_Folder + pattern in mode (0 open, 2 save);
// false when cancelled or no path came back. Dialog_Result is 0 before.
bool choose_spec(const char* pattern, const char* title, int16_t mode, std::string& path);
// "Current Specification Saved...".
void spec_saved();

}  // namespace nv::exchange
