// The calculator windows' files, chosen by NV_FUZZ_READER at build time,
// each read by its window as it opens (or opens a file), then written back
// as it closes and read again:
//   prp            a gas properties file (.prp) opened, and property.ini
//   calcdiv_ini    the diversity calculator's CalcDiv_calc.ini
//   diversity_ini  the diversity settings' diversity.ini
//   calcconversion_ini  the conversion calculator's CalcConversion_calc.ini
//   kv40           a companion-program fuel conversion file opened
#include <QApplication>
#include <cstring>

#include "analysis/calculators/CalcConversion.h"
#include "analysis/calculators/CalcDiv.h"
#include "analysis/calculators/CalcGasProp.h"
#include "app_fuzz_start.h"
#include "base/form_placement.h"
#include "base/shell_globals.h"
#include "platform/fuzz/fuzz_input.h"

#define NV_STR2(x) #x
#define NV_STR(x) NV_STR2(x)

namespace {

bool is(const char* reader) { return std::strcmp(NV_STR(NV_FUZZ_READER), reader) == 0; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nv::shell::reset_form_placement_state();
  const std::string dir = nv::fuzz::scratch_dir() + "/";
  nv::shell::settings_globals().Settings_Folder = dir;
  if (is("prp")) {
    nv::fuzz::write_file("property.ini", data, size);
    for (int pass = 0; pass < 2; ++pass) {
      nv::analysis::CalcGasProp w(1);
      w.Form_Load();
      w.Read_Prp_File(dir + "property.ini");
      w.Calculate();
      w.Write_Prp_File(dir + "copy.prp", false);
      w.CMD_Click(2);
    }
  } else if (is("calcdiv_ini")) {
    nv::fuzz::write_file("CalcDiv_calc.ini", data, size);
    for (int pass = 0; pass < 2; ++pass) {
      auto* w = nv::analysis::Show_CalcDiv();
      w->Calc_Div();
      w->close();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  } else if (is("diversity_ini")) {
    nv::fuzz::write_file("diversity.ini", data, size);
    for (int pass = 0; pass < 2; ++pass) {
      nv::analysis::SetDiversityImp d;
      d.Form_Load();
      d.CMD_Click(1);
    }
  } else if (is("calcconversion_ini") || is("kv40")) {
    nv::fuzz::write_file(is("kv40") ? "input.eng" : "CalcConversion_calc.ini", data, size);
    for (int pass = 0; pass < 2; ++pass) {
      auto* w = nv::analysis::Show_CalcConversion();
      if (is("kv40")) {
        w->Get_KV40(dir + "input.eng");
        w->Save_KV40(dir + "input.eng");
      }
      w->TB->setCurrentIndex(1 - w->TB->currentIndex());
      w->close();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  return 0;
}
