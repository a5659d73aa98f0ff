// What the attribute tables fill in the hooks of the rooms beneath them:
// the shell's attribute links of a new project, the settings file that
// model open and save read and write, and the data lists of the tables.
#include "data/data_hooks.h"

#include "base/file_menu_seams.h"
#include "base/menu_seams.h"
#include "base/seam_binders.h"
#include "data/attributes/aat_file.h"
#include "data/attributes/att_tables.h"
#include "data/attributes/att_types.h"
#include "data/attributes/data_lists.h"
#include "data/attributes/ddf_file.h"
#include "lists/list_seams.h"
#include "model/model_neighbours.h"
#include "proptables/table_seams.h"

namespace nv::data {
namespace {

AttKindState* kind_state(int16_t kind) {
  return kind >= 0 && kind < kAttKinds ? &att_state().kinds[size_t(kind)] : nullptr;
}

void fill_menu_seams(nv::shell::MenuSeams& s) {
  s.Att_Link = [](int16_t kind) {
    nv::shell::AttLink link;
    if (const AttKindState* k = kind_state(kind)) {
      link.file_type = k->settings.File_Type;
      link.file_name = k->settings.File_Name;
      link.attached = k->settings.Attached;
      link.database_open = k->Dynaset ? 1 : 0;
      link.in_model_folder = k->settings.Use_Model_Folder;
      for (int16_t i = 1; i <= k->settings.Field_Count && size_t(i) < k->Field_Defs.size(); ++i)
        link.field_lists.push_back(k->Field_Defs[size_t(i)].Data_List_Name);
    }
    return link;
  };
  s.Set_Att_Link = [](int16_t kind, int16_t file_type, const std::string& file_name) {
    AttKindState* k = kind_state(kind);
    if (!k) return;
    *k = AttKindState{};
    k->settings.File_Type = file_type;
    k->settings.Link_On = file_type != 0 ? 1 : 0;
    if (file_type != 0) {
      k->settings.File_Name = file_name;
      k->settings.Key_Field = "LINK_ID";
    }
  };
  // A new project's table from a definition file, its definitions kept
  // for the settings file.
  s.Make_Att_DB = [](const std::string& model, int16_t kind, const std::string& definition) {
    AttKindState* k = kind_state(kind);
    if (!k) return;
    std::vector<Att_Field_Def> defs;
    int16_t n = Read_DDF_File(definition, defs);
    if (n == 0) n = Make_Default_Att_Defs(defs, kind, AttKindState{});
    Make_Att_DB_File(model, kind, defs, n);
    k->Field_Defs = defs;
    k->settings.Field_Count = n;
    Load_Att_Data_Lists(kind);
  };
  s.Write_Att_Settings = [](const std::string& model) { Att_Settings_IO(model, 0); };
}

void fill_file_menu_seams(nv::shell::FileMenuSeams& s) {
  s.Att_File_Type = [](int16_t kind) -> int16_t {
    const AttKindState* k = kind_state(kind);
    return k ? k->settings.File_Type : int16_t(0);
  };
  s.Load_Att_Data_Lists = [](int16_t kind) { Load_Att_Data_Lists(kind); };
}

void fill_model_neighbours(nv::model::ModelNeighbours& n) {
  n.Att_Settings_IO = [](const std::string& model, int16_t& action) { Att_Settings_IO(model, action); };
}

void fill_table_seams(nv::tables::TableSeams& s) {
  s.Load_Data_List = [](std::vector<nv::tables::DataList>& lists, int16_t& count, const std::string& name) {
    std::vector<Data_List> read;
    int16_t n = 0;
    if (Load_Data_List(read, n, name) == 0) return int16_t(0);
    nv::tables::DataList list{name, {}};
    const Data_List& d = read[1];
    for (int16_t i = 1; i <= d.count; ++i) list.entries.push_back({d.texts[size_t(i)], d.codes[size_t(i)]});
    lists.resize(size_t(count));
    lists.push_back(std::move(list));
    return ++count;
  };
}

void fill_list_seams(nv::lists::ListSeams& s) {
  s.Load_Data_List = [](std::vector<nv::lists::DataList>& lists, int16_t& count, const std::string& name) {
    std::vector<Data_List> read;
    int16_t n = 0;
    if (Load_Data_List(read, n, name) == 0) return int16_t(0);
    nv::lists::DataList list;
    list.name = name;
    const Data_List& d = read[1];
    for (int16_t i = 1; i <= d.count; ++i) list.add(d.texts[size_t(i)], d.codes[size_t(i)]);
    lists.resize(size_t(count));
    lists.push_back(std::move(list));
    return ++count;
  };
}

}  // namespace

void bind_data_hooks() {
  nv::base::add_binder(fill_list_seams, nv::lists::list_seams());
  nv::base::add_binder(fill_menu_seams, nv::shell::menu_seams());
  nv::base::add_binder(fill_file_menu_seams, nv::shell::file_menu_seams());
  nv::base::add_binder(fill_model_neighbours, nv::model::model_neighbours());
  nv::base::add_binder(fill_table_seams, nv::tables::table_seams());
}

}  // namespace nv::data
