// What the Edit, Analysis, Report, Graphics, Utilities and Help menus, the
// notes window, the bundles and the projects call of windows and services
// that other modules own: their windows (by form name), the calls they make
// on the open model, the editor's picture, and the programs the shell starts
// (documents, the mail program, the companion calculator). Each starts with
// the do-nothing behaviour; the owner binds the real one in one place.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace nv::shell {

// The linked attribute link of one item kind, as far as the shell reads it.
struct AttLink {
  int16_t file_type = 0;  // 0 none, 2 dBase III, 3 dBase IV, 6/7/9 linked, 8 Excel, 11 CSV
  std::string file_name;
  int16_t attached = 0;
  int16_t database_open = 0;
  int16_t in_model_folder = 0;
  std::vector<std::string> field_lists;  // the data-list name of each attribute field ("" none)
};

// The attribute kinds, as the attribute windows number them.
inline constexpr int16_t kAttCustomers = 0, kAttPipes = 1, kAttNodes = 2;

struct MenuSeams {
  // A window of another module shown by its form name, modal or not. The
  // default runs what its owner registered in `forms`, else nothing.
  std::function<void(const std::string& form, bool modal)> Show_Form;
  std::map<std::string, std::function<void(bool modal)>> forms;
  // Closes an open window by its form number.
  std::function<void(int16_t form)> Unload_Form;
  // A window's own file routine (action, name); a cancel leaves
  // Dialog_Result at -1. The default runs what the window's owner
  // registered in `files`; a window without one has no file to read.
  std::function<void(const std::string& form, int16_t action, const std::string& name)> File_IO;
  std::map<std::string, std::function<void(int16_t action, const std::string& name)>> files;
  // A table's visible rows painted again, by form number.
  std::function<void(int16_t form)> Paint_Rows;
  // A table's columns built again (captions that follow the settings).
  std::function<void(int16_t form)> Make_Header;

  // Editor window services and the data panel.
  std::function<void(int16_t clear_marks, int16_t if_auto)> Paint_Image;
  std::function<void(int16_t page)> Grd_Show_Settings_Page;
  // The picture of the editor's current view; a null image when none.
  std::function<QImage()> Editor_Picture;
  std::function<void(int32_t command)> CMD__Router;

  // Loads, checks, design methods, attribute tables.
  std::function<void(int16_t a, int16_t b, int16_t c)> Update_External_Loads;
  std::function<void(int16_t a)> Update_Node_Loads_From_Att;
  std::function<void()> Check_Connectivity;
  std::function<void()> Make_UK_Reports;
  std::function<void()> Create_DM_BOM;
  std::function<AttLink(int16_t kind)> Att_Link;
  // The customer and pipe definition names of the design method in force.
  std::function<std::pair<std::string, std::string>(int16_t warn)> Find_DM_Def_Files;
  // A project's attribute links: the new link of a kind (file type 0 leaves
  // it unlinked), the tables made from their definitions, and the
  // settings file written.
  std::function<void(int16_t kind, int16_t file_type, const std::string& file_name)> Set_Att_Link;
  std::function<void(const std::string& model, int16_t kind, const std::string& definition)> Make_Att_DB;
  std::function<void(const std::string& model)> Write_Att_Settings;
  // A project's defaults: the default settings file applied to the model.
  std::function<void(const std::string& path)> Apply_Default_Settings;
  // A background layer loaded for drawing.
  std::function<void(int32_t layer)> Load_Background_Image;
  // The web map painted already, recorded before the background window;
  // its change report read and cleared after it.
  std::function<void()> Record_Web_Map;
  std::function<bool()> Take_Background_Changed;

  // Programs the shell starts: true when the start worked.
  std::function<bool(const std::string& program, const std::vector<std::string>& args)> Start_Program;
  // True when the program can be found on the search path.
  std::function<bool(const std::string& program)> Program_Available;
  // The picture put on the clipboard: true when it holds it afterwards.
  std::function<bool(const QImage& picture)> Copy_Picture;
};

MenuSeams& menu_seams();
void reset_menu_seams();
// Shows a window through the seam.
void show_form(const std::string& form, bool modal);

// What these menus keep for the windows they open.
struct MenuState {
  std::string Report_View_File;  // the file the report viewer shows
  std::string Report_View_Caption;
  int16_t Gas_Prop_Mode = 0;   // the gas properties calculator's mode
  int16_t DB_Def_Mode = 0;     // the definition editor's mode
  int16_t Att_Kind = -1;       // the item kind of the attribute windows
  int16_t Import_Mode = 0;     // 0 import, 1 merge, 2 purge
  std::string Data_List_File;  // the data-list file edited last (its editor keeps it)
};
MenuState& menu_state();
void reset_menu_state();

}  // namespace nv::shell
