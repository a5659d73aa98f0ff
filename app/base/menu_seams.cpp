/*
 * Builds the table of replaceable functions through which menu commands reach forms, files, the
 * clipboard and other programs, and holds it beside the menu state. Some entries work as set here,
 * while those made with standin start from a function that does nothing or returns an empty
 * result. The binders are applied last, so what they set is not overwritten by these defaults.
 */
#include "base/menu_seams.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "base/seam_binders.h"

namespace nv::shell {
namespace {

// The arguments go as a list with no shell between, so one that contains spaces needs no quoting.
// The result tells only whether the program started, not how it ended.
bool start_detached(const std::string& program, const std::vector<std::string>& args) {
  QStringList list;
  for (const auto& a : args) list << QString::fromStdString(a);
  return QProcess::startDetached(QString::fromStdString(program), list);
}

bool copy_to_clipboard(const QImage& picture) {
  QClipboard* c = QGuiApplication::clipboard();
  // A null picture is refused before the clear below, so a failed copy of nothing leaves the
  // clipboard's old content in place.
  if (!c || picture.isNull()) return false;
  c->clear();
  c->setImage(picture);
  // Reads the picture back, so true means the clipboard now gives out an image.
  return !c->image().isNull();
}

MenuSeams defaults() {
  MenuSeams s;
  // The table is looked up at call time, not captured: s is a local of defaults(), and calling
  // menu_seams() while it is still being built would re-enter its own initialisation. A name with
  // no handler does nothing, and find adds no empty entry for it.
  s.Show_Form = [](const std::string& form, bool modal) {
    auto& forms = menu_seams().forms;
    auto it = forms.find(form);
    if (it != forms.end() && it->second) it->second(modal);
  };
  s.Unload_Form = nv::base::standin("MenuSeams.Unload_Form", [](int16_t) {});
  s.File_IO = [](const std::string& form, int16_t action, const std::string& name) {
    auto& files = menu_seams().files;
    auto it = files.find(form);
    if (it != files.end() && it->second) it->second(action, name);
  };
  s.Paint_Rows = nv::base::standin("MenuSeams.Paint_Rows", [](int16_t) {});
  s.Paint_Image = nv::base::standin("MenuSeams.Paint_Image", [](int16_t, int16_t) {});
  s.Grd_Show_Settings_Page = nv::base::standin("MenuSeams.Grd_Show_Settings_Page", [](int16_t) {});
  s.Editor_Picture = nv::base::standin("MenuSeams.Editor_Picture", [] { return QImage(); });
  s.CMD__Router = nv::base::standin("MenuSeams.CMD__Router", [](int32_t) {});
  s.Update_External_Loads =
      nv::base::standin("MenuSeams.Update_External_Loads", [](int16_t, int16_t, int16_t) {});
  s.Update_Node_Loads_From_Att = nv::base::standin("MenuSeams.Update_Node_Loads_From_Att", [](int16_t) {});
  s.Check_Connectivity = nv::base::standin("MenuSeams.Check_Connectivity", [] {});
  s.Make_UK_Reports = nv::base::standin("MenuSeams.Make_UK_Reports", [] {});
  s.Create_DM_BOM = nv::base::standin("MenuSeams.Create_DM_BOM", [] {});
  s.Att_Link = nv::base::standin("MenuSeams.Att_Link", [](int16_t) { return AttLink{}; });
  s.Find_DM_Def_Files = nv::base::standin("MenuSeams.Find_DM_Def_Files",
                                          [](int16_t) { return std::pair<std::string, std::string>(); });
  s.Set_Att_Link = nv::base::standin("MenuSeams.Set_Att_Link", [](int16_t, int16_t, const std::string&) {});
  s.Make_Att_DB =
      nv::base::standin("MenuSeams.Make_Att_DB", [](const std::string&, int16_t, const std::string&) {});
  s.Write_Att_Settings = nv::base::standin("MenuSeams.Write_Att_Settings", [](const std::string&) {});
  s.Apply_Default_Settings = nv::base::standin("MenuSeams.Apply_Default_Settings", [](const std::string&) {});
  s.Load_Background_Image = nv::base::standin("MenuSeams.Load_Background_Image", [](int32_t) {});
  s.Record_Web_Map = nv::base::standin("MenuSeams.Record_Web_Map", [] {});
  s.Take_Background_Changed = nv::base::standin("MenuSeams.Take_Background_Changed", [] { return false; });
  s.Start_Program = start_detached;
  s.Program_Available = [](const std::string& p) {
    return !QStandardPaths::findExecutable(QString::fromStdString(p)).isEmpty();
  };
  s.Copy_Picture = copy_to_clipboard;
  // As every hooks file's defaults: a reset returns to what start-up wired.
  nv::base::apply_binders(s);
  return s;
}

}  // namespace

MenuSeams& menu_seams() {
  static MenuSeams s = defaults();
  return s;
}

// Replaces the whole object, so handlers put into forms and files other than by the binders are
// dropped as well. The menu state is separate and keeps its values.
void reset_menu_seams() { menu_seams() = defaults(); }

void show_form(const std::string& form, bool modal) { menu_seams().Show_Form(form, modal); }

MenuState& menu_state() {
  static MenuState s;
  return s;
}

void reset_menu_state() { menu_state() = MenuState{}; }

}  // namespace nv::shell
