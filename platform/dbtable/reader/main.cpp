// The outside-table readers' program: started by a reader's session, it
// reads the workbooks and databases it is asked for and answers over the
// socket it was given, so no fault of their libraries reaches the program.
#include "platform/dbtable/isolated_reader.h"

int main(int argc, char** argv) { return nv::dbtable::table_reader_main(argc, argv); }
