// The background settings dialog: the model's layers listed with a check
// mark for each drawn one, a settings page for the selected layer (bitmap,
// PDF, DXF, shapefile or KML, the online map service), attaching, removing
// and relocating layers. Its edits stay in its own copy of the layers until
// Close or Apply writes them into the registry and reloads what changed.
#pragma once

#include <QListWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "background/geomap.h"
#include "base/chooser_lists.h"
#include "lists/list_control.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace nv::editor {

// The dialog's working record of one listed layer (the registry's field
// codes in brackets).
struct Layer_Entry {
  std::string File;          // 1
  int16_t Kind = 0;          // 2
  double Scale = 0;          // 4
  double X = 0, Y = 0;       // 5, 6
  int32_t Option = 0;        // 7
  int16_t Drawn = 0;         // 8
  float Symbol_Size = 0;     // 9
  int16_t Symbol_Style = 0;  // 10
  int16_t Line_Weight = 0;   // 11
  int16_t Style = 0;         // 12 (shapefile and KML: one above the registry's)
  int16_t Model_Path = 0;    // 13
  int32_t Layer_ID = 0;      // 3
  int16_t Change = 0;        // Layer_Change_Code
  int32_t Store_Index = 0;
  int16_t Data_Field = 0;  // 19
  int16_t Project = 0;     // 20
};

// Layer_Change_Code.
inline constexpr int16_t kLayerUnchanged = 0, kLayerAdded = 1, kLayerRemoved = 2, kLayerMoved = 5,
                         kLayerEdited = 6;

struct BackgroundDialogState {
  // Set when the dialog unloads to its repaint request; the opener repaints
  // and clears it, as the editor's repaint and a layer load do.
  int16_t Background_Changed = 0;
  // Per editor view: its map picture is out of date.
  std::array<int16_t, 3> GeoMap_Stale{};
  // The field names of a shapefile's attribute table, in their order.
  std::function<std::vector<std::string>(const std::string& dbf_path)> Read_DBF_Fields;
};
BackgroundDialogState& background_dialog_state();
// The field names read from the table's header (trimmed, at most 11).
std::vector<std::string> Read_DBF_Fields(const std::string& dbf_path);

class SetBackground : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetBackground(QWidget* parent = nullptr);
  ~SetBackground() override;

  // The frame.
  QGroupBox* FRM_FILES = nullptr;
  QListWidget* FILE_LST = nullptr;
  QPushButton *CMD_REMOVE = nullptr, *CMD_ATTACH = nullptr, *CMD_SELECT = nullptr, *CMD_UNSELECT = nullptr,
              *CMD_PATH = nullptr, *CMD_CLOSE = nullptr, *CMD_APPLY = nullptr, *CMD_CANCEL = nullptr;
  QStackedWidget* pages = nullptr;
  QGroupBox *FRM_EMPTY = nullptr, *FRM_BMP = nullptr, *FRM_PDF = nullptr, *FRM_DXF = nullptr,
            *FRM_SHP = nullptr, *FRM_GMAP = nullptr;
  // The bitmap page.
  QLineEdit *DAT_BMP_X = nullptr, *DAT_BMP_Y = nullptr, *DAT_BMP_SCALE = nullptr;
  QPushButton *CMD_BMP_SCALE = nullptr, *CMD_BMP_PICK = nullptr;
  QComboBox* LST_BMP_OVERLAP = nullptr;
  QCheckBox* CK_BMP_PATH = nullptr;
  // The PDF page.
  QLineEdit *DAT_PDF_X = nullptr, *DAT_PDF_Y = nullptr, *DAT_PDF_FACTOR = nullptr, *DAT_PDF_RATIO = nullptr,
            *DAT_PDF_RES = nullptr;
  QRadioButton *OPT_PDF_FACTOR = nullptr, *OPT_PDF_RATIO = nullptr;
  QPushButton *CMD_PDF_SCALE = nullptr, *CMD_PDF_PICK = nullptr;
  QComboBox* LST_PDF_OVERLAP = nullptr;
  QCheckBox* CK_PDF_PATH = nullptr;
  // The DXF page.
  QLineEdit *DAT_DXF_X = nullptr, *DAT_DXF_Y = nullptr, *DAT_DXF_SCALE = nullptr, *DAT_DXF_LINEWT = nullptr;
  QLabel* LBL_DXF_LINEWT = nullptr;
  QCheckBox *CK_DXF_GRAY = nullptr, *CK_PRJ_DXF = nullptr, *CK_DXF_PATH = nullptr;
  QListWidget* LST_DXF_LAYER = nullptr;
  QPushButton *CMD_DXF_LAYERS = nullptr, *CMD_DXF_PICK = nullptr;
  // The shapefile and KML page.
  QLineEdit *DAT_SHP_X = nullptr, *DAT_SHP_Y = nullptr, *DAT_SHP_SCALE = nullptr;
  QComboBox *LST_SHP_LINEWT = nullptr, *LST_SHP_LINESTYLE = nullptr, *LST_SHP_SYMSTYLE = nullptr,
            *LST_SHP_SYMSIZE = nullptr, *LST_DBF_FLD = nullptr;
  QPushButton* PNL_SHP_COLOR = nullptr;
  QLabel *LBL_SHP_COLOR = nullptr, *LBL_DBF_FLD = nullptr;
  QCheckBox *CK_SHP_GRAY = nullptr, *CK_PRJ = nullptr, *CK_DBF = nullptr, *CK_SHP_PATH = nullptr;
  QPushButton* CMD_SHP_PICK = nullptr;
  // The map service page.
  QComboBox *LST_GMAP_SERVICE = nullptr, *LST_GMAP_SCALE = nullptr, *LST_GMAP_TYPE = nullptr,
            *LST_GMAP_KEY = nullptr, *LST_GMAP_LANG = nullptr;
  QLabel *LBL_GMAP_SCALE = nullptr, *LBL_GMAP_TYPE = nullptr, *LBL_GMAP_KEY = nullptr,
         *LBL_GMAP_LANG = nullptr;
  QLineEdit* DAT_GMAP_KEY = nullptr;
  // The installation's map settings of the service shown: its tile address
  // template and access key, and the tile folder every service shares.
  QLineEdit *DAT_GMAP_URL = nullptr, *DAT_GMAP_ACCESS = nullptr, *DAT_GMAP_FOLDER = nullptr;
  QLineEdit *DAT_GMAP_SEARCH = nullptr, *DAT_GMAP_SEARCH_KEY = nullptr, *DAT_GMAP_LOCALITY = nullptr;

  // The list adapters of the pick lists.
  std::unique_ptr<nv::lists::ListControl> bmp_overlap, pdf_overlap, shp_linewt, shp_linestyle, shp_symstyle,
      shp_symsize, dbf_fld, gmap_service, gmap_scale, gmap_type, gmap_key;

  // The entries (numbered from 1; element 0 unused) and what the dialog keeps.
  std::vector<Layer_Entry> entries = std::vector<Layer_Entry>(1);
  int32_t Store_Count = 0, Highest_ID = 0;
  int32_t Current_Entry = 0;
  int Current_Index = -1;
  bool Loading = false, Calculator_Open = false;
  Layer_Entry Before;
  int16_t Repaint_Request = 0;
  bool Layer_List_Read = false, Layer_List_Changed = false;
  int32_t Last_Color = 0;  // the colour dialog's start
  int32_t Shp_Color = 0;   // the colour box's background
  // A stored map service the list does not offer, kept until the user
  // chooses a service.
  int32_t Unlisted_Service = -1;
  // The map settings as the boxes leave them, and the service whose
  // address and key the boxes show (-1 none yet).
  nv::background::GeoMapSettings Map_Settings;
  int32_t Map_Fields_Service = -1;
  void Show_Map_Settings(int32_t service);
  void Keep_Map_Settings();

  void Set_FRM(int16_t page);
  void Save_Frm();
  void Set_Change_Type(int32_t entry, int16_t change, bool layer_list_changed);
  void Get_File_Name();
  void Change_Path();
  bool Ck_File_Found(int32_t entry) const;
  void Save_Image();
  void Save_Img_Dat(int32_t entry);
  void Get_DXF_Layers(const std::string& path);
  void Save_BMP(int32_t entry);
  void Save_PDF(int32_t entry);
  void Save_DXF(int32_t entry);
  void Save_SHP(int32_t entry);
  void Save_GEOMAP(int32_t entry);

  void FILE_LST_Click();
  void CMD_ATTACH_Click();
  void CMD_REMOVE_Click();
  void CMD_SELECT_Click(bool check);
  void CMD_PATH_Click() { Change_Path(); }
  void CMD_CLOSE_Click();
  void CMD_APPLY_Click();
  void CMD_CANCEL_Click();
  void CMD_BMP_SCALE_Click();
  // The scale calculator, its computed factor put in the box.
  void Calculate_Scale(QLineEdit* box);
  void OPT_PDF_Click(bool factor);
  void CMD_DXF_LAYERS_Click();
  void CK_SHP_GRAY_Click();
  void CK_DBF_Click();
  void PNL_SHP_COLOR_Click();
  void LST_GMAP_SERVICE_Click();
  void LST_GMAP_KEY_Click();
  void Pick_Insertion_Point(QLineEdit* x_box, QLineEdit* y_box);

  // The page shown: 0 DXF, 1 bitmap, 2 empty, 3 shapefile, 4 PDF, 5 map.
  int16_t shown_page() const { return Shown_Page; }
  bool checked(int index) const;
  void set_checked(int index, bool on);
  int entry_index(int32_t entry) const;  // list index of an entry, -1 when none

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Load_Layer_List();
  std::string Choose_Background_File(int16_t kind, const std::string& start, bool attaching);
  void Attach(int16_t kind, const std::string& path);
  void Fill_Page();
  std::string Drawing_File() const;
  void set_shp_color(int32_t color);
  int16_t drawn_mark() const;
  std::vector<QLineEdit*> focus_boxes_;
  int16_t Shown_Page = 2;
  bool Filling_Layers = false;
};

void Show_SetBackground();

}  // namespace nv::editor
