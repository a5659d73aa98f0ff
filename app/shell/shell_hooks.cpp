// What the shell fills in the hooks of the rooms beneath it.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "analysis/ViewHdr.h"
#include "analysis/analysis_seams.h"
#include "base/file_menu_seams.h"
#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/menu_seams.h"
#include "base/neighbour_seams.h"
#include "base/seam_binders.h"
#include "base/shell_globals.h"
#include "base/window_front.h"
#include "base/window_seams.h"
#include "editwin/GDI.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "output/reports/ViewOtherPict.h"
#include "output/reports/compare_model.h"
#include "output/reports/report_lookup.h"
#include "output/reports/summary_report.h"
#include "proptables/table_seams.h"
#include "shell/Norvanta.h"
#include "shell/SetPath.h"
#include "shell/SetProject.h"
#include "shell/SetZip.h"
#include "shell/ViewNotes.h"
#include "shell/editor_window_commands.h"
#include "shell/model_file_ops.h"
#include "shell/model_files.h"
#include "shell/wiring.h"

namespace nv::shell {
namespace {

// Each filler here takes one table by reference and writes only its slots, so bind_shell_hooks can
// pair it with that table.
void fill_window_seams(WindowSeams& s) {
  // The notes go through by reference, so text the call puts into them reaches whoever called the
  // seam.
  s.Nts_File_IO = [](int16_t mode, const std::string& model, std::string& notes) {
    Nts_File_IO(mode, model, notes);
  };
  s.Recycle_Model_Files = Recycle_Model_Files;
  s.Delete_Model = Delete_Model;
}

void fill_file_menu_seams(FileMenuSeams& s) {
  s.Show_SetProject = Show_SetProject;
  s.Show_SetZip = Show_SetZip;
  s.File_UnBundle = File_UnBundle;
}

void fill_table_seams(nv::tables::TableSeams& s) {
  // Wrapped so that the slot takes no arguments and hands nothing back from the window it opens.
  s.SetPath = [] { Show_SetPath(); };
}

void fill_main_window_hooks(MainWindowHooks& h) {
  h.Main_Window = []() -> QWidget* { return main_window(); };
  // Goes through the Main_Window seam, which may be unset or name a window of another class, such
  // as a plain QMainWindow. Either case gives null, so callers must test the result.
  h.Mdi_Area = []() -> QMdiArea* {
    auto& f = neighbour_seams().Main_Window;
    auto* main = f ? qobject_cast<Norvanta*>(f()) : nullptr;
    return main ? main->mdi : nullptr;
  };
  // Asks for the program's own main window directly, whatever the Main_Window seam holds; null
  // when there is none.
  h.Main_Mdi_Area = []() -> QMdiArea* {
    Norvanta* m = main_window();
    return m ? m->mdi : nullptr;
  };
  // The item is the lambda's own copy, so a handler that changes it cannot alter the caller's
  // value. Without a main window the click is dropped.
  h.Edit_Menu_Click = [](int16_t item) {
    if (Norvanta* m = main_window()) m->mnuE_click(item);
  };
  h.Report_Menu_Click = [](int16_t item) {
    if (Norvanta* m = main_window()) m->MNUR_CLICK(item);
  };
  // Looks items up with find, because indexing the map would insert a null entry for a missing
  // number. Item 0 ends enabled only when a current model is named; item 2 is enabled either way.
  h.Enable_Analysis_Items = [] {
    Norvanta* m = main_window();
    if (!m) return;
    if (auto it = m->mnuA.find(0); it != m->mnuA.end() && it->second) {
      it->second->setEnabled(false);
      it->second->setEnabled(!settings_globals().Current_Model.empty());
    }
    if (auto it = m->mnuA.find(2); it != m->mnuA.end() && it->second) it->second->setEnabled(true);
  };
}

void fill_model_file_calls(ModelFileCalls& c) {
  c.Open_Model = Open_Model;
  c.Save_Model = Save_Model;
  c.New_Model = New_Model;
  c.Close_Model = Close_Model;
  c.Model_Changed = Model_Changed;
  c.Take_Saved_Digest = Take_Saved_Digest;
}

// The open windows that can be closed by their form number.
void fill_menu_seams(MenuSeams& s) {
  // Any other form number falls through and does nothing. The editor is asked to close only if it
  // exists, and by close(), so its close event still runs.
  s.Unload_Form = [](int16_t form) {
    if (form == kFormGDI) {
      if (nv::editor::GDI* g = nv::editor::gdi()) g->close();
    } else if (form == kFormViewHdr) {
      nv::analysis::Unload_View_Hdr();
    } else if (form == kFormViewOtherPict) {
      nv::output::Unload_ViewOtherPict();
    }
  };
}

// The editor's "Compare Two Models" shows the comparison options.
void fill_editor_methods(nv::editor::EditorSeams& s) {
  // Set by name, so filling the table again replaces this entry.
  s.methods["CMD_Compare_Model"] = [](nv::editor::MethodCall&) { nv::output::Show_SetCompareOpts(); };
  // The commands that open other windows, bound as the editor opens.
  s.Form_Load_Binders.push_back([](nv::editor::EditorSeams& e) { bind_editor_window_methods(e.methods); });
}

// The report window's line lookup finds through the editor's finders.
void fill_report_lookup_seams(nv::output::ReportLookupSeams& s) {
  // This slot is a function of its own outside `s`, reached by the reference the call returns. Its
  // result is ordered min x, min y, max x, max y.
  nv::output::summary_model_extents() = [] {
    // The editor's extents are the open model's only while it shows that
    // model; without it they may be another model's, so the records are
    // measured.
    if (nv::editor::gdi() && form_placement_state().Form_Table[kFormGDI].open != 0) {
      const auto& e = nv::editor::view_state().Model_Extents;
      return std::array<double, 4>{e.MinX, e.MinY, e.MaxX, e.MaxY};
    }
    // CalcMaxXYS takes the maxima before the minima, unlike the array returned below; swapping
    // them would turn the extents inside out.
    double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
    // A negative result means failure: all four go back to zero, so no half-written extents get
    // out.
    if (nv::editor::drawing_calls().CalcMaxXYS(&max_x, &max_y, &min_x, &min_y) < 0)
      min_x = min_y = max_x = max_y = 0;
    return std::array<double, 4>{min_x, min_y, max_x, max_y};
  };
  // Method arguments travel as doubles, which hold every 16 and 32 bit integer exactly, so record
  // numbers survive the trip. The name goes separately as text.
  s.CMD_Find_Node = [](int16_t mode, int32_t record, const std::string& name) {
    nv::editor::call_method("CMD_Find_Node", {double(mode), double(record)}, name);
  };
  s.CMD_Find_Pipe = [](int16_t mode, int32_t record) {
    nv::editor::call_method("CMD_Find_Pipe", {double(mode), double(record)});
  };
  s.CMD_Find_Cust = [](int16_t mode, int32_t record) {
    nv::editor::call_method("CMD_Find_Cust", {double(mode), double(record)});
  };
  // Does nothing when no editor exists; it never opens one.
  s.Editor_To_Front = [] {
    if (nv::editor::GDI* g = nv::editor::gdi()) Bring_Window_Forward(g);
  };
}

void fill_analysis_seams(nv::analysis::AnalysisSeams& s) {
  s.Show_ViewNotes = [] { Show_ViewNotes(); };
}

}  // namespace

// The fillers are local to this source, so one takes part only if it is registered here. Each must
// be paired with the table type its parameter names.
void bind_shell_hooks() {
  nv::base::add_binder(fill_analysis_seams, nv::analysis::analysis_seams());
  nv::base::add_binder(fill_menu_seams, menu_seams());
  nv::base::add_binder(fill_report_lookup_seams, nv::output::report_lookup_seams());
  nv::base::add_binder(fill_editor_methods, nv::editor::editor_seams());
  nv::base::add_binder(fill_model_file_calls, model_file_calls());
  nv::base::add_binder(fill_main_window_hooks, main_window_hooks());
  nv::base::add_binder(fill_table_seams, nv::tables::table_seams());
  nv::base::add_binder(fill_window_seams, window_seams());
  nv::base::add_binder(fill_file_menu_seams, file_menu_seams());
}

}  // namespace nv::shell
