// Customer attribute tables of the older UK layout (a service line in at
// most three fixed sections L1, L2 and L3) are recognised when the model's
// tables open and, when the user agrees, converted in place to the current
// layout of the design method's definition file: every record's fields
// carried over by name, the sections turned into field sets, the results
// and composites cleared, markers placed where the sections meet and a
// trunk's first marker made its branch tap.
#pragma once

#include <string>

namespace nv::analysis::design {

// Asks about an older layout of the open customer table; data_file is the
// model's own customer attribute file (never written here).
void Check_UK_Cust_Att_Version(const std::string& data_file);
// Converts the open customer table. A failure leaves the old table open
// and attached, with a message.
void Convert_UK_Cust_Att_File(const std::string& data_file);

}  // namespace nv::analysis::design
