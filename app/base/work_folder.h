// The folder of the program's working copies and scratch tables: the
// attribute tables' working copies and the tables built before they are
// copied beside a model. One folder for each running program, under the
// user's runtime folder (else the system's temporary folder), with a name
// no one can guess, made when first asked for, for this user alone, and
// removed with whatever is left in it when the program ends, so that
// nothing of it stays in the user's settings folder or beside another
// run's files, and no one else can see or replace what is in it.
#pragma once

#include <string>

namespace nv::shell {

// The folder, ending in '/'.
std::string Work_Folder();

}  // namespace nv::shell
