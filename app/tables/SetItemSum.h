// "Item Summary Specifications...": counts the items of one kind that meet
// a search condition and totals their length, load or unit count in a
// chosen unit. It changes nothing in the model.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nv::tables {

// The total of one item over the records of Selection_Set, as the result
// box shows it ("" for an item that adds nothing); `counted` receives how
// many records the total is taken over (a length only pipes have).
std::string Item_Sum_Text(int16_t item, const std::string& unit, int32_t* counted = nullptr);

// Remembered while the program runs (with the search dialogs' shared last
// search field).
struct ItemSumMemory {
  int16_t item = 0;
  std::string unit;
};
ItemSumMemory& item_sum_memory();

class SetItemSum : public QWidget {
  Q_OBJECT
 public:
  explicit SetItemSum(QWidget* parent = nullptr);

  QGroupBox* FRM[3] = {};
  QComboBox* LST_ITEM = nullptr;
  QComboBox* LST[6] = {};
  QLineEdit* DAT[2] = {};
  QLabel* LBL[8] = {};
  QPushButton* CMD[4] = {};

  void Form_Load();
  void Form_Unload();
  void LST_ITEM_Click();
  void LST_Click(int index);
  void CMD_Click(int index);
  void Calc_ItemSum(int16_t item, const std::string& unit, int16_t field, int16_t relation,
                    const std::string& value, int32_t value_code);
  void Clear_Form();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fill_search_fields(int16_t item);
  void list_saved();
  void save_last_query();
  int16_t last_item_ = -1;
  std::vector<std::string> files_;
};

SetItemSum* Show_SetItemSum();

}  // namespace nv::tables
