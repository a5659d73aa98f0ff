// The quick pipe-sizing window "Quick Pipe Sizing Specification...": the
// ordered sizing steps of a .qwk file (facility type, path
// processing method, minimum pressure and its unit), edited in the shared
// settings grid and handed to the quick pipe-sizing command through
// a working copy in the settings folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/specs/SpecGridForm.h"

namespace nv::analysis {

// One step of a settings file.
struct QwkStep {
  int32_t facility = 0, method = 0;
  double min_pressure = 0;
  std::string unit;
};
// The version line, then four lines a step; false when not written (the
// old file stays).
bool Write_Qwk_File(const std::string& path, const std::vector<QwkStep>& steps);
// Every group of four values after the version line (a last group that
// ends early keeps what it has); false when the file cannot be read.
bool Read_Qwk_File(const std::string& path, std::vector<QwkStep>& steps);
// The working copy the Run buttons write and the command reads.
std::string qwk_working_copy_path();

class ViewQwkSize : public SpecGridForm {
  Q_OBJECT
 public:
  explicit ViewQwkSize(QWidget* parent = nullptr);
  QPushButton* CMD_RUN_ONE = nullptr;
  QPushButton* CMD_SOLVE = nullptr;
  QPushButton* CMD_CANCEL = nullptr;
  QPushButton* CMD_CLOSE = nullptr;

  // 0 save, 1 open; an empty name asks with the file chooser (and takes
  // the ".qwk" extension). False when nothing was saved or opened.
  bool File_IO(int16_t action, const std::string& name);
  void CMD_RUN_ONE_Click();
  void CMD_SOLVE_Click();
  void CMD_CANCEL_Click();
  void CMD_CLOSE_Click();
  void IMG_PRINT_Click();

 protected:
  void image_clicked(const std::string& name) override;
  void fill_editor(int32_t col, nv::lists::ListControl& list) override;
  bool commit(int32_t row, int32_t col, const std::string& text) override;
  std::vector<std::string> new_row_cells() const override;
  std::vector<std::vector<QPushButton*>> button_rows() const override;
  void Form_Unload() override;
  void reject() override;

 private:
  void run(int16_t result);
};

// The Edit menu's window: File_IO opens into the window waiting to be
// shown, which show then shows modally.
void ViewQwkSize_File_IO(int16_t action, const std::string& name);
void Show_ViewQwkSize();
// The quick pipe-sizing command's window: it starts from the working copy
// the command has just written, so Run hands back what it showed.
// Dialog_Result -1 run nothing, 0 all steps, 1 one by one.
void Show_ViewQwkSize_For_Command();

}  // namespace nv::analysis
