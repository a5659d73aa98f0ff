// Shared set-up of the load and settings tools' tests: whole files
// read and written as bytes, a scratch folder of the test's own, and the
// clicks and typing of the settings grid.
#pragma once

#include <unistd.h>

#include <QComboBox>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/specs/SpecGridForm.h"
#include "platform/qt/flex_grid.h"

namespace nv::analysis::test {

inline std::string read_bytes(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
inline void write_bytes(const std::string& p, const std::string& b) {
  std::ofstream(p, std::ios::binary) << b;
}

// An empty folder of the process's own under the temporary folder.
inline std::string scratch_folder(const std::string& name) {
  const std::string dir =
      (std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A person's click on a cell of a settings grid, and typing into
// the editor it opens.
inline void click_cell(SpecGridForm& w, int32_t row, int32_t col) {
  w.GRD_->setRow(row);
  w.GRD_->setCol(col);
  w.GRD_->set_mouse_cell(row, col);
  w.GRD_MouseDown(row, col);
  w.GRD_Click();
}
inline void type_into_editor(SpecGridForm& w, const std::string& text) {
  w.LST_ED->setEditText(QString::fromStdString(text));
}
// The texts of a column's data rows.
inline std::vector<std::string> grid_column(const SpecGridForm& w, int32_t c) {
  std::vector<std::string> v;
  for (int32_t r = 1; r < w.GRD_->Rows(); ++r) v.push_back(w.GRD_->TextMatrix(r, c));
  return v;
}

}  // namespace nv::analysis::test
