// The model chooser: the user names a model by its header file, to open an
// existing model or to give a new name. It lists the header files of a
// folder with their dates, remembers recent models, and shows statistics
// and a preview of the named model read from its files' sizes and dates.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

#include "base/chooser_lists.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace nv::shell {

// The statistics panel's text for a combo text; `changes` false when the
// panel keeps what it shows, `preview` the preview picture's file.
struct ModelStatistics {
  bool changes = true;
  std::string text;
  std::string preview;
};
ModelStatistics Model_Statistics(const std::string& combo_text);

// The hidden file list holds the folder, the pattern and the names of the
// grid.
class GetModel : public ChooserDialog {
  Q_OBJECT
 public:
  explicit GetModel(QWidget* parent = nullptr);

  QTableWidget* FILE_GRD = nullptr;
  QPlainTextEdit* PNL = nullptr;
  QLabel* IMG = nullptr;
  std::array<QPushButton*, 2> CMD{};

  void Set_Current_File(const std::string& path) override;
  void Press_Continue() override { CMD_Click(0); }
  void Press_Cancel() override { CMD_Click(1); }
  static bool Ck_Filelist_Name(const std::string& name, const std::string& other);
  void Make_File_Grid();
  void Hilit_Row();

  void Form_Load();
  void Form_Unload() override;
  void CMD_Click(int index);
  void DRV_LST_Change();
  void DIR_LST_Change();
  void FILE_GRD_Click(int row, int col);
  void FILE_GRD_KeyUp(int key_code);
  void DAT_FILENAME_Change();
  void Show_Statistics();
  int hilit_row() const { return hilit_row_; }

 protected:
  void key_released(QObject* watched, int key) override;
  void showEvent(QShowEvent* e) override;

 private:
  void point_lists_at(const std::string& folder);
  void sort_grid(int key_column);
  int16_t sort_toggle_ = 0;
  int hilit_row_ = -1;
};

}  // namespace nv::shell
