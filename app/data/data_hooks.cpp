// What the attribute tables fill in the hooks of the rooms beneath them:
// the shell's attribute links of a new project, the settings file that
// model open and save read and write, and the data lists of the tables.
#include "data/data_hooks.h"

#include "base/file_menu_seams.h"
#include "base/menu_seams.h"
#include "base/seam_binders.h"
#include "base/shell_globals.h"
#include "base/window_seams.h"
#include "data/attributes/aat_file.h"
#include "data/attributes/att_tables.h"
#include "data/attributes/attach.h"
#include "data/attributes/att_types.h"
#include "data/attributes/data_lists.h"
#include "data/attributes/ddf_file.h"
#include "lists/list_seams.h"
#include "model/model_neighbours.h"
#include "proptables/table_seams.h"

namespace nv::data {
namespace {

// Gives nullptr for a kind out of range; the hooks that take a kind from their caller test for it
// before they touch any state.
AttKindState* kind_state(int16_t kind) {
  return kind >= 0 && kind < kAttKinds ? &att_state().kinds[size_t(kind)] : nullptr;
}

// These hooks capture nothing and look the kind up at each call, so they keep working after
// Set_Att_Link has replaced a kind's whole state.
void fill_menu_seams(nv::shell::MenuSeams& s) {
  s.Att_Link = [](int16_t kind) {
    nv::shell::AttLink link;
    if (const AttKindState* k = kind_state(kind)) {
      link.file_type = k->settings.File_Type;
      link.file_name = k->settings.File_Name;
      link.attached = k->settings.Attached;
      link.database_open = k->Dynaset ? 1 : 0;
      link.in_model_folder = k->settings.Use_Model_Folder;
      // Definitions count from 1; slot 0 is a placeholder. The size test is needed as well as
      // Field_Count, because the two are set separately: with a count of 3 and only slot 0
      // present, the loop must not start.
      for (int16_t i = 1; i <= k->settings.Field_Count && size_t(i) < k->Field_Defs.size(); ++i)
        link.field_lists.push_back(k->Field_Defs[size_t(i)].Data_List_Name);
    }
    return link;
  };
  // Starts the kind from a blank state, so its old recordsets, definitions and lists do not carry
  // over to the new link. File type 0 leaves it unlinked, with no file name or key field set here.
  s.Set_Att_Link = [](int16_t kind, int16_t file_type, const std::string& file_name) {
    AttKindState* k = kind_state(kind);
    if (!k) return;
    *k = AttKindState{};
    k->settings.File_Type = file_type;
    // Attach_Attribute_Tables opens only kinds whose Link_On is 1, so this decides whether the
    // table is opened with the model.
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
    // A count of 0 from the definition file falls back to the kind's default definitions, so the
    // table is still made.
    if (n == 0) n = Make_Default_Att_Defs(defs, kind, AttKindState{});
    Make_Att_DB_File(model, kind, defs, n);
    k->Field_Defs = defs;
    k->settings.Field_Count = n;
    // Comes last because only the kind is passed: its new definitions must already be in the
    // state.
    Load_Att_Data_Lists(kind);
  };
  s.Write_Att_Settings = [](const std::string& model) { Att_Settings_IO(model, 0); };
}

void fill_file_menu_seams(nv::shell::FileMenuSeams& s) {
  // A kind out of range reads as 0, the same as a kind without a table.
  s.Att_File_Type = [](int16_t kind) -> int16_t {
    const AttKindState* k = kind_state(kind);
    return k ? k->settings.File_Type : int16_t(0);
  };
  s.Load_Att_Data_Lists = [](int16_t kind) { Load_Att_Data_Lists(kind); };
}

}  // namespace

// Model open, save and close: the kinds' tables attached, saved under the
// model's name, named for a new model and detached.
void fill_attribute_window_hooks(nv::shell::WindowSeams& w) {
  // A kind with no file type is marked detached; one that has a type but whose Link_On is not 1 is
  // left as it stands.
  w.Attach_Attribute_Tables = [](int16_t ask) {
    const std::string model = nv::shell::settings_globals().Current_Model;
    for (int16_t kind : {kAttCust, kAttPipe, kAttNode}) {
      Att_Settings& s = att_state().kinds[size_t(kind)].settings;
      if (s.File_Type == 0)
        s.Attached = 0;
      else if (s.Link_On == 1)
        Open_Att_DB(kind, ask, 1, model);
    }
  };
  w.Save_Attribute_Tables = [](const std::string& model) {
    for (int16_t kind : {kAttCust, kAttNode, kAttPipe}) {
      const Att_Settings& s = att_state().kinds[size_t(kind)].settings;
      // Both tests are needed: a kind may have a stored type without being attached, and an
      // attached table may be of a type that is not saved with the model.
      if (s.Attached != 0 && is_stored_def_type(s.File_Type)) Save_Att_DB_As(kind, model);
    }
  };
  w.Name_Attribute_Files = [](const std::string& model) {
    for (int16_t kind : {kAttCust, kAttNode, kAttPipe}) {
      Att_Settings& s = att_state().kinds[size_t(kind)].settings;
      // Changes only the name in the settings, attached or not; no table is written here.
      if (is_stored_def_type(s.File_Type)) s.File_Name = model + att_table_extension(kind);
    }
  };
  w.Detach_Attribute_Tables = [] {
    for (int16_t kind : {kAttCust, kAttNode, kAttPipe}) {
      AttKindState& k = att_state().kinds[size_t(kind)];
      const int16_t t = k.settings.File_Type;
      // Skips kinds that are not attached, so a second call closes nothing again.
      if (k.settings.Attached == 0 || !(t == 2 || t == 3 || t == 6 || t == 7 || t == 8 || t == 9)) continue;
      Close_Att_DB(kind, 1);
      k.settings.Attached = 0;
      // One blank entry stays in each vector, since definitions and lists are indexed from 1.
      k.Field_Defs.assign(1, Att_Field_Def{});
      k.Data_Lists.assign(1, Data_List{});
      k.settings.List_Count = 0;
    }
  };
}

namespace {

void fill_model_neighbours(nv::model::ModelNeighbours& n) {
  n.Att_Settings_IO = [](const std::string& model, int16_t& action, const std::string& path) {
    // Failure goes back to the caller through action, which becomes -1; on success it keeps the
    // value it came with.
    if (!Att_Settings_IO(model, action, path)) action = -1;
  };
}

void fill_table_seams(nv::tables::TableSeams& s) {
  s.Load_Data_List = [](std::vector<nv::tables::DataList>& lists, int16_t& count, const std::string& name) {
    std::vector<Data_List> read;
    int16_t n = 0;
    // On failure the caller's lists and count are untouched, and 0 means no list.
    if (Load_Data_List(read, n, name) == 0) return int16_t(0);
    nv::tables::DataList list{name, {}};
    // The list read sits at index 1 and its texts and codes also start at 1, while the entries
    // built from them start at 0.
    const Data_List& d = read[1];
    for (int16_t i = 1; i <= d.count; ++i) list.entries.push_back({d.texts[size_t(i)], d.codes[size_t(i)]});
    // Drops or adds entries until the vector agrees with count, so the new list lands at index
    // count. With count 2 it goes to index 2 and the call returns 3, one more than its index.
    lists.resize(size_t(count));
    lists.push_back(std::move(list));
    return ++count;
  };
}

void fill_list_seams(nv::lists::ListSeams& s) {
  s.Att_Settings = [](int16_t kind) {
    nv::lists::AttSettings a;
    const AttKindState* k = kind_state(kind);
    if (!k) return a;
    a.Att_File_Type = k->settings.File_Type;
    a.attached = k->settings.Attached;
    a.field_count = k->settings.Field_Count;
    // Goes by the definitions present, not by Field_Count, and skips slot 0: definition 1 becomes
    // fields[0].
    for (size_t i = 1; i < k->Field_Defs.size(); ++i) {
      const Att_Field_Def& d = k->Field_Defs[i];
      a.fields.push_back({d.Field_Name, d.Display_Text, d.Edit_Flag});
    }
    return a;
  };
  // Works as the table hook of the same name does, with the same numbering and the same 0 on
  // failure, but fills the list type of the lists room through its add method.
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
  (void)att_design_calls();  // made now, so start-up lists its stand-ins
  // Each filler is registered with the one hook structure it fills, so a new filler needs its own
  // line here.
  nv::base::add_binder(fill_list_seams, nv::lists::list_seams());
  nv::base::add_binder(fill_menu_seams, nv::shell::menu_seams());
  nv::base::add_binder(fill_file_menu_seams, nv::shell::file_menu_seams());
  nv::base::add_binder(fill_model_neighbours, nv::model::model_neighbours());
  nv::base::add_binder(fill_attribute_window_hooks, nv::shell::window_seams());
  nv::base::add_binder(fill_table_seams, nv::tables::table_seams());
}

}  // namespace nv::data
