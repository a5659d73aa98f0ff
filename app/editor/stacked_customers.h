// Customers that share one spot: the selected customers stacked at one
// point or shifted by one displacement, the chooser that lists several
// customers to open one of them, and the customers attached to a picked
// pipe.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;
class QTabWidget;

namespace nv::editor {

void Stack_X_Cust(int16_t& command);
void Move_X_Cust(int16_t& command);
void CMD_Edit_Cust_By_Pipe();

// "Multiple Customers Found...": two sorted lists of the same customers
// (by record and ID, by link ID), each entry's data its record number.
class Pop_Cust_X : public QWidget {
 public:
  explicit Pop_Cust_X(QWidget* owner = nullptr);

  QTabWidget* TB = nullptr;
  QListWidget* LST[2] = {nullptr, nullptr};
  QPushButton* CMD_CLOSE = nullptr;

  void add_entry(const std::string& row, const std::string& link, int32_t record);
  void Form_Load();
  void Form_Unload();
  void TB_Click();
  void LST_DblClick(int16_t index);
  void LST_KeyDown(int16_t index, int16_t& key);
  void CMD_CLOSE_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  bool unloaded_ = false;
};

// The chooser when it is loaded, else null; loading it empties it.
Pop_Cust_X* customer_chooser();
Pop_Cust_X* load_customer_chooser();
void unload_customer_chooser();

}  // namespace nv::editor
