// The model sort dialog: the store's records of the open model reordered by
// name with one of six methods.
#pragma once

#include <cstdint>

#include "base/chooser_lists.h"

class QComboBox;
class QPushButton;

namespace nv::shell {

// The method codes in list order, with their captions.
struct SortMethod {
  int16_t code;
  const char* caption;
};
extern const SortMethod kSortMethods[6];

class SortSpec : public FormDialog {
  Q_OBJECT
 public:
  explicit SortSpec(QWidget* parent = nullptr);

  QComboBox* LST = nullptr;
  QPushButton* CMD[2] = {};

  void Form_Load();
  void CMD_Click(int16_t index);
  void Run_Model_Sort(int16_t method);

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Utilities > Miscellaneous... > "&Sort Model".
void Show_SortSpec();

}  // namespace nv::shell
