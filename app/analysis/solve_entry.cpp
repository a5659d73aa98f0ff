#include "analysis/solve_entry.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <cstring>
#include <stdexcept>

#include "analysis/SetSolve.h"
#include "analysis/SolveLog.h"
#include "analysis/analysis_seams.h"
#include "analysis/solve_driver.h"
#include "analysis/solve_items.h"
#include "analysis/solve_log.h"
#include "analysis/solve_state.h"
#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/model_io.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/window_front.h"
#include "choosers/choose_file.h"
#include "editwin/GDI.h"
#include "model/header_file.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"

namespace nv::analysis {

namespace {
bool form_open(int16_t number) {
  return nv::shell::form_placement_state().Form_Table[static_cast<size_t>(number)].open != 0;
}
}  // namespace

void Run_Solve_With_Log(const std::string& run_file, int16_t show_log, int16_t no_sizing, int16_t new_log) {
  bool started = false;
  try {
    if (show_log != 0) SolveLog::open_window();
    started = true;
    Solve_Driver(run_file, show_log, no_sizing, new_log);
  } catch (const std::exception& e) {
    // The old runtime's numbers: 7 out of memory, 5 anything else.
    const int code = dynamic_cast<const std::bad_alloc*>(&e) ? 7 : 5;
    if (started) {
      nv::platform::beep();
      Add_Solve_Log_Line(show_log, "   Unrecoverable Error - Error Code: " + std::to_string(code) + "...");
    } else {
      nv::platform::msg_box(
          "Unrecoverable Error...\r   Error Code: " + std::to_string(code) + "\r   " + e.what(),
          "Norvanta Error...", NV_MB_CRITICAL);
    }
    if (SolveLog* w = SolveLog::instance()) w->solve_ended();
  }
}

void Wait_For_Solve_Log() {
  // Wait in Qt's dispatcher until the person closes the log.
  QPointer<SolveLog> w = SolveLog::instance();
  if (!w) return;
  nv::shell::Bring_Window_Forward(w);
  QEventLoop loop;
  QObject::connect(w.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
  QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
  if (w && SolveLog::instance() == w) loop.exec();
}

void Solve_Model(const std::string& run_file, int16_t show_log, int16_t no_sizing, int16_t post_process,
                 int16_t new_log) {
  if (SolveLog* w = SolveLog::instance()) w->cmd_Click(0);
  // The window in front when the solve starts is in front again when its
  // log closes: the solve repaints the editor and shows its log over the
  // others, which would leave a table the user had open behind the editor.
  const nv::shell::KeepFront keep_front;
  for (int16_t form : {int16_t{nv::shell::kFormViewHdr}, int16_t{91}, int16_t{nv::shell::kFormViewCon}})
    if (form_open(form)) analysis_seams().Unload_Form(form);
  // The options dialog may be the caller: it leaves at once, deleted later.
  if (SetSolve* d = SetSolve::instance()) d->unload_now();
  // The solve closes the panel's item pages so they show nothing stale; the
  // item shown before comes back with its new results.
  AnalysisSeams& s = analysis_seams();
  const int16_t page_before = s.Data_Panel_Page();
  const int32_t record_before = s.Selected_Record();
  auto& h = nv::shell::helper_globals();
  h.Auto_Save_Hold = 0;
  Run_Solve_With_Log(std::string(run_file), show_log, no_sizing, new_log);
  h.Auto_Save_Hold = 1;
  if (!run_file.empty() || post_process == 0) {
    Wait_For_Solve_Log();
    return;
  }
  nv::model::set_hdr_text(kRevision, nv::shell::Make_Dll_Buffer(nv::shell::startup_globals().Revision_Text));
  // Only a completed solution is current: a solve refused, terminated or
  // ended short leaves the results in the model as no solution of it.
  nv::shell::Set_Solution_State(last_solve_complete() ? -1 : 0);
  if (form_open(nv::shell::kFormGDI) && s.Auto_Repaint_On() != 0) {
    if (nv::shell::Text_To_Num(nv::model::Get_Hdr_Text(kColourCoding)) != 0) s.Apply_Color_By_Value();
    const std::string node = nv::shell::Buffer_To_Text(nv::model::Get_Hdr_Text(kLargestErrorNode));
    if (nv::shell::Text_To_Num(nv::model::Get_Hdr_Text(kFlagLargeError)) != 0 && !node.empty())
      s.CMD_Find_Node(0, 0, node);
    else
      s.Paint_Image(1, 0);
  }
  if (form_open(101)) s.Make_UK_Reports();
  if (form_open(nv::shell::kFormViewNode)) s.Paint_Rows(nv::shell::kFormViewNode);
  if (form_open(nv::shell::kFormViewPipe)) s.Paint_Rows(nv::shell::kFormViewPipe);
  if (nv::shell::Text_To_Num(nv::model::Get_Hdr_Text(kFavouriteResults)) != 0) {
    s.Grd_Show_Item(98, 0, 0, 0);
  } else {
    const int16_t page = s.Data_Panel_Page();
    if (page == 2 || page == 3)
      s.Grd_Show_Item(page, s.Selected_Record(), 1, 0);
    else if ((page_before == 2 || page_before == 3) && record_before > 0)
      s.Grd_Show_Item(page_before, record_before, 1, 0);
    else if (page == 98)
      s.Grd_Show_Item(98, 0, 0, 0);
  }
  // The picture, tables and panel show the results while the log is read.
  Wait_For_Solve_Log();
}

void Solve_Run_File() {
  auto& sg = nv::shell::settings_globals();
  std::string path = sg.Current_Model.empty() ? sg.Model_Folder + "*.run" : sg.Current_Model + ".run";
  nv::shell::Choose_File(path, "Run File Filename To Execute...", 0, sg.Dialog_Result, 1);
  if (sg.Dialog_Result == -1) return;
  nv::platform::process_events();
  path = nv::model::Strip_Extension(path) + ".run";
  // The open log is saved, not dropped, before the run's log replaces it.
  if (SolveLog* w = SolveLog::instance()) w->cmd_Click(0);
  Solve_Model(path, 1, 1, 1, 1);
}

void Solve_From_Menu(int16_t size_pipes) {
  if (SolveLog* w = SolveLog::instance()) w->cmd_Click(0);
  nv::model::set_hdr_text(kSizePipes, size_pipes != 0 ? "1" : "0");
  nv::shell::model_io_state().Model_Saved = 0;
  Solve_Model("", 1, 0, 1, 1);
}

void Analysis_Menu_Click(int16_t index) {
  if (index == 0) {
    if (nv::shell::settings_globals().Current_Model.empty()) return;
    if (SolveLog* w = SolveLog::instance()) w->cmd_Click(0);
    Show_SetSolve();
  } else if (index == 2) {
    Solve_Run_File();
  }
}

void Enable_Solve_Commands() {
  // The editor's solve images; an image the toolbar does not have is skipped.
  if (nv::editor::GDI* g = nv::editor::gdi()) {
    for (int16_t i : {58, 59, 250, 251, 288})
      if (auto it = g->IMG.find(i); it != g->IMG.end() && it->second) it->second->setEnabled(true);
  }
  nv::shell::main_window_hooks().Enable_Analysis_Items();
}

}  // namespace nv::analysis
