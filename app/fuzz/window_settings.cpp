// The settings files the program's windows read when they open, chosen by
// NV_FUZZ_READER at build time. Each input holds the window's files, split
// at the part marker; the window is opened over the sample model and
// closed again, which writes its files back.
//   viewhdr_ini     the header report's place (viewhdr.ini)
//   reducevtx_ini   the vertex reduction's settings (reducevtx.ini) and its
//                   place (setreducevtx.ini)
//   project_ini     the new project's choices (SetProject.ini) and place
//   profile_ini     the route profile's rows (Profile.ini) and place
//   reducenode_ini  the short pipe combination's settings (reducenode.ini)
//                   and place
//   paths_ini       the folder chooser's history (nvpaths.ini) and place
//   zip_options     the bundle dialog's place and options (setzip.ini)
//   toolpal_ini     the editor's tool palette (toolpal.ini)
//   header_ini      the default header of a new model (dft_header.ini)
//   table_layout    the node table's place, header and column widths
//                   (viewnode.ini, ViewNode_cl0.ini, ViewNode_cl1.ini)
//   prop_layout     the property tables' place and column widths
//                   (viewprop.ini, ViewProp_cl0.ini to ViewProp_cl5.ini)
#include <QApplication>
#include <cstring>

#include "analysis/SetProfile.h"
#include "analysis/ViewHdr.h"
#include "analysis/short_pipes.h"
#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "base/form_placement.h"
#include "base/shell_globals.h"
#include "display/SetReduceVtx.h"
#include "editwin/GDI.h"
#include "editwin/side_column.h"
#include "model/header_file.h"
#include "platform/fuzz/fuzz_input.h"
#include "shell/GetPath.h"
#include "shell/Norvanta.h"
#include "shell/SetProject.h"
#include "shell/SetZip.h"
#include "store/nv10gdi.h"
#include "tables/ViewNode.h"
#include "tables/ViewProp.h"

#define NV_STR2(x) #x
#define NV_STR(x) NV_STR2(x)

namespace {

bool is(const char* reader) { return std::strcmp(NV_STR(NV_FUZZ_READER), reader) == 0; }

// The input's parts written as the named files of the settings folder.
void write_parts(const uint8_t* data, size_t size, std::initializer_list<const char*> names) {
  const auto parts = nv::fuzz::split_parts(data, size, names.size());
  size_t k = 0;
  for (const char* n : names) nv::fuzz::write_file(n, parts[k++]);
}

// Closes a dialog as its Close button does (its settings written).
void close(QDialog& d) { d.done(QDialog::Rejected); }

// Opens a dialog over its files as the menu does, then closes it.
template <class Dialog>
void open_and_close(const uint8_t* data, size_t size, std::initializer_list<const char*> names) {
  write_parts(data, size, names);
  Dialog dialog;
  dialog.Form_Load();
  close(dialog);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  nv::shell::settings_globals().Settings_Folder = nv::fuzz::scratch_dir() + "/";
  if (is("toolpal_ini")) {
    // The palette's icons live in the editor window.
    nv::shell::main_window()->resize(1200, 800);
    nv::editor::Show_Editor();
    QApplication::processEvents();
    if (!nv::editor::gdi()) std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nv::shell::reset_form_placement_state();
  nv::fuzz::write_sample_model(nullptr, nullptr, 0);
  const std::string model = nv::shell::settings_globals().Current_Model;
  if (is("viewhdr_ini")) {
    nv::model::Hdr_File_IO(4, model);
    write_parts(data, size, {"viewhdr.ini"});
    nv::analysis::ViewHdr view;
    view.Form_Load();
    view.Form_Unload();
  } else if (is("reducevtx_ini")) {
    write_parts(data, size, {"reducevtx.ini", "setreducevtx.ini"});
    nv::editor::SetReduceVtx dialog;  // reads its files as it is made
    close(dialog);
  } else if (is("project_ini")) {
    open_and_close<nv::shell::SetProject>(data, size, {"SetProject.ini", "setproject.ini"});
  } else if (is("profile_ini")) {
    open_and_close<nv::analysis::SetProfile>(data, size, {"Profile.ini", "setprofile.ini"});
  } else if (is("reducenode_ini")) {
    open_and_close<nv::analysis::SetShortPipes>(data, size, {"reducenode.ini", "setshortpipes.ini"});
  } else if (is("paths_ini")) {
    open_and_close<nv::shell::GetPath>(data, size, {"nvpaths.ini", "getpath.ini"});
  } else if (is("zip_options")) {
    open_and_close<nv::shell::SetZip>(data, size, {"setzip.ini"});
  } else if (is("toolpal_ini")) {
    write_parts(data, size, {"toolpal.ini"});
    nv::editor::Tool_Palette_IO(1);
    nv::editor::Tool_Palette_IO(0);
  } else if (is("header_ini")) {
    write_parts(data, size, {"dft_header.ini"});
    const std::string made = nv::fuzz::scratch_path("made.hdr");
    nv::model::Load_Default_Header("", made);
    nv::model::Hdr_File_IO(4, nv::fuzz::scratch_path("made"));
    nv::model::Read_Hdr_File_Value(nv::fuzz::scratch_path("dft_header.ini"), 65);
  } else if (is("table_layout")) {
    write_parts(data, size, {"viewnode.ini", "ViewNode_cl0.ini", "ViewNode_cl1.ini"});
    nv::fuzz::open_sample_model();
    {
      nv::tables::ViewNode view;
      view.Form_Load();
      view.Form_Unload();
    }
    nv::fuzz::close_sample_model();
  } else if (is("prop_layout")) {
    write_parts(data, size,
                {"viewprop.ini", "ViewProp_cl0.ini", "ViewProp_cl1.ini", "ViewProp_cl2.ini",
                 "ViewProp_cl3.ini", "ViewProp_cl4.ini", "ViewProp_cl5.ini"});
    nv::tables::ViewProp view;
    view.Form_Load();
    view.Form_Unload();
  }
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
