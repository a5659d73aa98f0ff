// "Import...", "Merge..." or "Purge...": the formats of the operation the
// main window opened it for, the source file, and the run log of
// Import_Dispatch.
#pragma once

#include "exchange/shp/exchange_run_dialog.h"

namespace nv::exchange {

class SetImport : public ExchangeRunDialog {
 public:
  explicit SetImport(QWidget* parent = nullptr);
  QPushButton* CMD_DEFAULT = nullptr;
  QPushButton* CMD_IMPORT = nullptr;

  void Form_Load();
  void CMD_IMPORT_Click() { Run_Import(mode_); }
  void CMD_DEFAULT_Click();
  void Run_Import(int16_t mode);
  void Set_Cmd(int16_t on);
  int16_t mode() const { return mode_; }

 protected:
  void Form_Unload() override;
  void enable_run_buttons(bool on) override { Set_Cmd(on ? -1 : 0); }

 private:
  int16_t mode_ = 0;  // the operation it was opened with
};

// The formats of an operation (0 Import, 1 Merge, 2 Purge), in list order.
const std::vector<FormatEntry>& import_formats(int16_t mode);
// The chooser pattern of an import type, "" for none.
std::string import_pattern(int16_t type);

// Shows the dialog modally for menu_state().Import_Mode.
void Show_SetImport();

}  // namespace nv::exchange
