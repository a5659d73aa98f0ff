// "Renumber Specifications...": nodes named in a sequence from a start by
// an increment, all of them or the selected ones; and the identifier
// clean-ups of customers' link IDs and of facility IDs.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "base/chooser_lists.h"
#include "editwin/editor_seams.h"

class QGroupBox;
class QLabel;

namespace nv::editor {

class SetNodeNumber : public nv::shell::FormDialog {
 public:
  explicit SetNodeNumber(QWidget* parent = nullptr);
  QGroupBox* FRM = nullptr;
  std::array<QLabel*, 2> LBL{};
  std::array<QLineEdit*, 2> DAT{};
  QLineEdit* PNL = nullptr;
  std::array<QPushButton*, 2> CMD{};

  void Form_Load();
  void DAT_GotFocus(int16_t index);
  void DAT_KeyPress(int16_t index, int16_t& key);
  void CMD_Click(int16_t index);

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The renumbering of one click: names from start by increment, the
// relate-index rows of nodes with profile data following their names.
// The status box shows each node as it goes.
void Renumber_Nodes(int32_t start, int32_t increment, bool selected_only,
                    const std::function<void(const std::string&)>& status);

void CMD_Renumber();
void CMD_Strip_Leading_Zeros();
void CMD_Reset_Fac_Id();

void bind_renumber_methods(std::map<std::string, std::function<void(MethodCall&)>>& m);

}  // namespace nv::editor
