// The District open in the program's windows with what its definition
// windows read: the shipped property tables under its names, the database
// definition's mode, and a title block definition of two items.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/menu_seams.h"
#include "shell/tests/shell_test_support.h"
#include "shell/tests/window_test_support.h"

namespace nv::shell::test {

// Tests derived from this start with the main window shown and the District already open. One that
// overrides SetUp must call this one first, or the tables, modes and sheet.tdf are not there.
class DistrictDefinitionsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    main_window()->show();
    copy_samples({"District"});
    open_sample("District");
    // The folder strings end in a separator, so plain joining works: Sample.ppf lands as pipe.ppf
    // in the settings folder. copy_file throws if the target already exists, so the folder must
    // not hold these names beforehand.
    for (const auto& [name, ext] : std::vector<std::pair<std::string, std::string>>{{"pipe", ".ppf"},
                                                                                    {"regulator", ".rpf"},
                                                                                    {"compressor", ".cpf"},
                                                                                    {"valve", ".vpf"},
                                                                                    {"well", ".wpf"},
                                                                                    {"fitting", ".fpf"}})
      std::filesystem::copy_file(std::filesystem::path(NV_SOURCE_DIR) / "samples" / ("Sample" + ext),
                                 settings + name + ext);
    nv::shell::menu_state().DB_Def_Mode = 1;
    nv::shell::menu_state().Att_Kind = -1;
    // Points at the folder sheet.tdf is written to next.
    settings_globals().Definitions_Folder = models;
    // Binary mode keeps the CRLF endings as given, and the temporary stream closes at the end of
    // the statement, so the file is complete before a test body runs.
    std::ofstream(models + "sheet.tdf", std::ios::binary)
        << crlf_lines({"9.3",        " 2 ", "2",   "N/A", "Inches", "2",     "0",  "",   "1",
                       "0.5",        "1",   "100", "100", "None",   "TITLE", "0",  "",   "Drawing",
                       "00Overview", "-1 ", "JOB", "0",   "",       "Job",   "03", "-1 "});
  }
};

}  // namespace nv::shell::test
