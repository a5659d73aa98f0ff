// Short pipe combining: pairs of plain pipes that meet at a node where
// nothing else meets are joined when either is shorter than a limit, pass
// after pass; the longer pipe absorbs the shorter and the node goes, its
// loads to a neighbour. A run is one undo step. The dialog "Pipe
// Combination Specifications..." keeps its settings in reducenode.ini.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "base/chooser_lists.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace nv::analysis {

struct CombineResult {
  int32_t eliminated = 0;
  int32_t passes = 0;
  // Combinations whose vertices could not be placed (the vertex array did
  // not grow): those pairs were left as they were.
  int32_t refused = 0;
  // Eliminated nodes whose loads moved to a neighbour (only without the
  // no-load box).
  int32_t loads_moved = 0;
  // Nodes kept because their two pipes differ in what their drop depends on.
  int32_t left_out = 0;
};
// limit in base length units. `status` receives the status line's texts.
CombineResult Combine_Pipes(float limit, int16_t same_size, int16_t no_load,
                            const std::function<void(const std::string&)>& status = {});

// reducenode.ini: limit, unit name, first box, second box.
struct ReduceNodeSettings {
  std::string limit = "999999";
  std::string unit = "Feet";
  int16_t box0 = 0, box1 = 1;
};
std::string reducenode_ini_path();
ReduceNodeSettings Read_Reducenode_Ini();
void Write_Reducenode_Ini(const ReduceNodeSettings& s);

// The window both reducenode.ini users show: a length with its unit, two
// boxes, a status line and a run and a close button.
struct ReduceWindowText {
  const char* name;
  const char* title;
  const char* length_label;
  const char* length_tip;
  const char* box0, *box0_tip, *box1, *box1_tip;
  const char* status_tip;
  const char* run, *run_tip;
  int16_t form;  // where its placement is kept
};
class ReduceSettingsWindow : public nv::shell::FormDialog {
 public:
  QLineEdit* DAT0 = nullptr;
  QComboBox* LST0 = nullptr;
  std::array<QCheckBox*, 2> CK{};
  QLineEdit* PNL = nullptr;
  std::array<QPushButton*, 2> CMD{};  // 1 runs, 0 closes

  void Form_Load();
  virtual void CMD_Click(int index) = 0;

 protected:
  ReduceWindowText text_;
  ReduceSettingsWindow(QWidget* parent, const ReduceWindowText& text);
  // The length in base units from the box and its unit; 0 (with the
  // message) when it is not above 0.
  float Limit_Or_Refuse();
  void Form_Unload() override;
  void reject() override { CMD_Click(0); }
};

class SetShortPipes : public ReduceSettingsWindow {
 public:
  explicit SetShortPipes(QWidget* parent = nullptr);
  CombineResult last;
  void CMD_Click(int index) override;
};

// Command 283: the dialog, modal.
void Show_SetShortPipes();

}  // namespace nv::analysis
