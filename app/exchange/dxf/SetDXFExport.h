// "DXF Export Settings...": what an exported drawing holds, on four tabs,
// kept in .dxe settings files (the dialog's last choices, the copy the
// writer reads, and files the user names), and the writer's option table
// read from that copy.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <string>
#include <vector>

#include "base/chooser_lists.h"

namespace nv::exchange {

// The writer's option table: slots 0 to 200 as texts (see the dialog's
// fields); the option codes of the four lists from slot 20, at most 178.
using DxfExportOptions = std::array<std::string, 201>;
inline constexpr int kDxfCodeSlots = 178;
// Fills the table from <Settings_Folder>setdxfexport.dxe; Dialog_Result 0
// when the file was there, -1 (with a message) when not.
void Read_Dxf_Export_Options(DxfExportOptions& options);

struct DxfOptionEntry {
  const char* caption;
  int16_t code;
};
// The four lists in the order they show: General, Pipe, Node, Customer.
const std::vector<DxfOptionEntry>& dxf_option_list(int list);

class SetDXFExport : public nv::shell::FormDialog {
 public:
  explicit SetDXFExport(QWidget* parent = nullptr);
  QTabWidget* TB = nullptr;
  QGroupBox *FRM_GEN = nullptr, *FRM_PIPE = nullptr, *FRM_NODE = nullptr, *FRM_CUST = nullptr;
  QLineEdit *DAT_NDT_SYMSIZE = nullptr, *DAT_PDT_TXTSIZE = nullptr, *DAT_CDT_SYMSIZE = nullptr,
            *DAT_NDT_TXTSIZE = nullptr, *DAT_CDT_TXTSIZE = nullptr, *DAT_TEMPLATE = nullptr,
            *DAT_PDT_THICKNESS = nullptr, *DAT_UGD_LTSCALE = nullptr, *DAT_PDT_LTSCALE = nullptr,
            *DAT_NDT_TXTOFFSET = nullptr, *DAT_PDT_SYMSIZE = nullptr, *DAT_PDT_ARROW = nullptr,
            *DAT_CDT_SERVICE = nullptr, *DAT_CDT_TXTOFFSET = nullptr, *DAT_PDT_TXTOFFSET = nullptr;
  QCheckBox *CK_TEMPLATE = nullptr, *CK_PIPE = nullptr, *CK_NODE = nullptr, *CK_CUST = nullptr;
  std::array<QListWidget*, 4> LST{};
  QPushButton *CMD_CLEAR = nullptr, *CMD_GET = nullptr, *CMD_SAVE = nullptr, *CMD_CONTINUE = nullptr,
              *CMD_BROWSE = nullptr;
  std::array<QPushButton*, 2> CMD{};  // 1 Cancel

  void Form_Load();
  void TB_Click();
  void Ini_IO(int16_t action, const std::string& path);
  void Clear_Form();
  void CMD_BROWSE_Click();
  void CMD_GET_Click();
  void CMD_SAVE_Click();
  void CMD_CANCEL_Click();
  void CMD_CONTINUE_Click();
  // The boxes of the file's lines 1 to 15, in file order.
  std::array<QLineEdit*, 15> number_boxes() const;
  // Every number box one number or empty; false at the first refused.
  bool boxes_taken();

 protected:
  void Form_Unload() override;

 private:
  void apply_check_rule();
  std::vector<QWidget*> pipe_controls_, node_controls_, cust_controls_, template_controls_;
};

// Shows the dialog modally; Dialog_Result 0 Continue, -1 Cancel.
void Show_SetDXFExport();

}  // namespace nv::exchange
