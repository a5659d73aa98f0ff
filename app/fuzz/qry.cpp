// Saved queries (.qry): the bytes read as a query and as a mass
// update's record selection into a dialog's boxes, whose field choice
// refills the relation and value boxes.
#include "editor/selection/query_files.h"
#include "editor/selection/query_lists.h"
#include "editor/selection/query_memory.h"
#include "lists/pick_list_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nv::editor;
  using nv::lists::MemoryList;
  reset_query_memory();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  MemoryList field(MemoryList::Kind::DropDown), relation(MemoryList::Kind::DropDown),
      value(MemoryList::Kind::Editable), selection(MemoryList::Kind::DropDown);
  selection.add_item("Pipe Model Data", 3);
  selection.add_item("Node Model Data", 2);
  for (auto [caption, code] : {std::pair{"Length", 9}, {"Status", 6}, {"Node Name", 301}, {"Bold", 605}})
    field.add_item(caption, code);
  const FieldChanged changed = [&] {
    const int16_t f = int16_t(nv::lists::Get_List_Code(field));
    Fill_Operator_List(f, relation);
    Fill_Value_List(f, value, 0);
  };
  read_query_spec(bytes, field, relation, value, changed);
  read_mass_update_spec(bytes, field, relation, value, selection, changed, changed);
  Save_Last_Query(field, relation, value);
  return 0;
}
