// The window that converts the whole open model between longitudes and
// latitudes and a projected system by a projection file, shows the file's
// parameters, and records the projection for the model.
#pragma once

#include <cstdint>
#include <string>

#include "background/projection_files.h"
#include "base/chooser_lists.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace nv::background {

// The four lines of SetProjectCoords_dat.ini; a line missing or not a
// number keeps what the caller gave.
struct ProjectCoordsSettings {
  std::string file_name;
  int16_t lengths = 1;
  int16_t conversion = 0;
  int16_t file_type = 0;
};
bool read_project_coords_ini(const std::string& path, ProjectCoordsSettings& s);
bool read_project_coords_text(const std::string& text, ProjectCoordsSettings& s);
bool write_project_coords_ini(const std::string& path, const ProjectCoordsSettings& s);
std::string project_coords_ini_path();
std::string temp_projection_file_path();

class SetProjectCoords : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetProjectCoords(QWidget* parent = nullptr);

  QComboBox* LST_CONV = nullptr;
  QComboBox* LST_TYPE = nullptr;
  QLineEdit* DAT_FILENAME = nullptr;
  QPushButton* CMD_BROWSE = nullptr;
  QCheckBox* CK_LENGTHS = nullptr;
  QPlainTextEdit* PNL = nullptr;
  QPushButton* CMD_CONTINUE = nullptr;
  QPushButton* CMD_CANCEL = nullptr;

  Projection_Params Params;
  std::string Target_Units = "Feet";

  void Form_Load();
  void Show_Projection_Parameters();
  void LST_CONV_Click();
  void Get_PRJ_File();
  void CMD_CONTINUE_Click();
  void CMD_CANCEL_Click();
  void Write_PRJ_File();

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::string file_name() const;
  int16_t code_of(QComboBox* list) const;
};

// Command 322: the window, modally.
void Show_SetProjectCoords();

}  // namespace nv::background
