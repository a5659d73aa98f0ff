// "Export...": the export formats, the target file, and the run log of
// Export_Dispatch with the writers' record counter.
#pragma once

#include <string>
#include <vector>

#include "exchange/shp/exchange_run_dialog.h"

namespace nv::exchange {

class SetExport : public ExchangeRunDialog {
 public:
  explicit SetExport(QWidget* parent = nullptr);
  QPushButton* CMD_EXPORT = nullptr;

  void Form_Load();
  void CMD_EXPORT_Click();
  void Set_Cmd(int16_t on);

 protected:
  void Form_Unload() override;
  void enable_run_buttons(bool on) override { Set_Cmd(on ? -1 : 0); }
};

struct ExportFormat {
  const char* caption;
  int16_t type;
  std::string suffix;  // of the default target after Current_Model
};
const std::vector<ExportFormat>& export_formats();

// Shows the dialog modally.
void Show_SetExport();

}  // namespace nv::exchange
