// The run-file window "Run File Specification...": the models one batch
// solve works through, each with a design factor and the output model it
// is saved as, edited in a grid and kept in a .run file of fixed records.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "analysis/specs/SpecGridForm.h"

namespace nv::analysis {

class ViewRun : public SpecGridForm {
  Q_OBJECT
 public:
  explicit ViewRun(QWidget* parent = nullptr);
  std::array<QPushButton*, 2> CMD{};
  // The file last opened; Close saves to it.
  std::string Run_File;

  // 0 save, 1 open; an empty name asks with the file chooser first. A
  // save writes a temporary file and renames it over the old one: false
  // when that failed (the old file stays).
  bool Run_File_IO(int16_t action, const std::string& name);
  void CMD_Click(int index);

 protected:
  void image_clicked(const std::string& name) override;
  void fill_editor(int32_t col, nv::lists::ListControl& list) override;
  bool commit(int32_t row, int32_t col, const std::string& text) override;
  std::vector<std::string> new_row_cells() const override;
  std::vector<std::vector<QPushButton*>> button_rows() const override;
  void Form_Unload() override;
  void reject() override;
};

// The Edit menu's entry: the open chooser, then the window, modal.
void Show_ViewRun();

}  // namespace nv::analysis
