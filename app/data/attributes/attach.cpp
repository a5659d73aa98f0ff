/*
 * Brings an attribute table from its data file into memory through a working copy, and later saves
 * or discards it. Open_Att_DB drives most of the work: it names the copy, makes a missing linked
 * table, copies the data file and loads the copy, either as CSV bytes with an index or as one
 * table behind both Table_Set and Dynaset. Save_Att_DB_As writes that table out beside the model,
 * and Close_Att_DB lets it go. All of them work on the kind's record in att_state(), so its
 * settings must be filled in before the table is opened.
 */
#include "data/attributes/attach.h"

#include <chrono>
#include <filesystem>

#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/path_helpers.h"
#include "base/seam_binders.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/work_folder.h"
#include "data/attributes/att_tables.h"
#include "data/attributes/csv_att.h"
#include "platform/ansi.h"
#include "platform/dbtable/table.h"
#include "platform/kept_files.h"
#include "platform/private_files.h"
#include "platform/ui_hooks.h"

namespace nv::data {

namespace {

namespace fs = std::filesystem;

const char* const kDefaultTemplates[] = {"def_catt", "def_patt", "def_natt"};

// Hundredths of a second since midnight, local time.
int64_t hundredths_now() {
  NvLocalTime t = nv::platform::local_time();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::system_clock::now().time_since_epoch())
                .count() %
            1000;
  // At 01:02:03 and 450 ms this gives 372300 + 45 = 372345. It is only a starting number:
  // Open_Att_DB counts up from it past names already in use.
  return ((int64_t(t.hour) * 60 + t.minute) * 60 + t.second) * 100 + ms / 10;
}

// Copies through a temporary beside the target and a rename, so a failed
// copy leaves the target as it was. The source is never touched; the
// temporary is made anew, never written through a link left at its name.
bool copy_file_safely(const std::string& from, const std::string& to) {
  std::error_code ec;
  const std::string tmp = to + ".tmp";
  // Made with the bits the copy is to have, never the process's first.
  if (!nv::platform::copy_to_new_file(from, tmp, nv::platform::copy_mode_for(from, to))) return false;
  nv::platform::carry_mode(tmp, to);
  fs::rename(tmp, to, ec);
  if (ec) fs::remove(tmp, ec);
  return !ec && fs::exists(to);
}

// The error_code overload keeps a missing or locked file from throwing; the outcome is dropped, so
// callers cannot tell whether anything was removed.
void remove_quietly(const std::string& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

std::string with_extension(const std::string& path, const char* ext) {
  fs::path p(path);
  p.replace_extension(ext);
  return p.string();
}

// A working copy and its companions (memo, index files).
void remove_copy(const std::string& copy) {
  // Without this test an empty path would turn into ".dbt", ".inf" and ".mdx" in the current
  // directory, and files of those names would be deleted.
  if (copy.empty()) return;
  remove_quietly(copy);
  for (const char* ext : {".dbt", ".inf", ".mdx"}) remove_quietly(with_extension(copy, ext));
}

bool ask_yes(const std::string& text) {
  return nv::platform::msg_box(text, "Norvanta Warning...", NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES;
}

// The table of a working copy, in memory.
bool load_copy(int16_t type, const std::string& copy, const std::string& table_name, nv::dbtable::Table& t) {
  bool ok = type == kAttExcel8 ? nv::dbtable::read_xls(copy, t) : nv::dbtable::read_dbf(copy, t);
  if (ok && type != kAttExcel8) t.name = table_name;
  if (ok && type == kAttExcel8) t.name = "Sheet1";
  return ok;
}

}  // namespace

namespace {
// The do-nothing functions go in before the binders run, so each call can be made even when
// nothing has bound it.
AttDesignCalls default_design_calls() {
  AttDesignCalls c;
  c.Check_UK_Cust_Att_Version =
      nv::base::standin("AttDesignCalls.Check_UK_Cust_Att_Version", [](const std::string&) {});
  c.Mark_All_Composite_Changes = nv::base::standin("AttDesignCalls.Mark_All_Composite_Changes", [] {});
  c.Init_Design_Records = nv::base::standin("AttDesignCalls.Init_Design_Records", [](int16_t) {});
  nv::base::apply_binders(c);
  return c;
}
}  // namespace

AttDesignCalls& att_design_calls() {
  static AttDesignCalls c = default_design_calls();
  return c;
}
void reset_att_design_calls() { att_design_calls() = default_design_calls(); }

// "1042_*" is a shadow key and "1042_" is not. The length test comes first because size() - 2
// would wrap round on a shorter key.
bool is_shadow_key(const std::string& link) {
  return link.size() >= 2 && link.compare(link.size() - 2, 2, "_*") == 0;
}

// A linked table takes its name from the model and ignores File_Name: model "/jobs/town" and kind
// 1 give "/jobs/town.pdb". With Use_Model_Folder at 1, an external table keeps only the file part
// of File_Name and is looked for in the model's folder.
std::string att_data_file(int16_t kind, const Att_Settings& s, const std::string& model) {
  if (is_linked_type(s.File_Type)) return model + att_table_extension(kind);
  if (s.Use_Model_Folder == 1)
    return nv::model::Get_Dir_Part(model) + "/" +
           nv::shell::Buffer_To_Text(nv::model::Get_File_Part(s.File_Name));
  return s.File_Name;
}

// Clears the old index first, so a missing key field, table or column leaves Seek_Index empty and
// Index_Table_No at -1. Otherwise table "372345c" gets the index name "X72345C", and the table
// itself is told which column to seek on.
void Create_Key_Index(int16_t kind, const std::string& table) {
  AttKindState& k = att_state().kinds[size_t(kind)];
  Att_Settings& s = k.settings;
  s.Seek_Index.clear();
  s.Index_Table_No = -1;
  if (s.Key_Field.empty() || !k.Table_Set) return;
  int key = k.Table_Set->table().field_index(s.Key_Field);
  if (key < 0) return;
  s.Index_Table_No = 0;
  std::string name = nv::shell::Buffer_To_Text(table);
  if (!name.empty()) name[0] = 'X';
  s.Seek_Index = nv::platform::ascii_upper(name);
  k.Table_Set->table().set_key_field(key);
}

// Returns -1 when no table is open. A CSV table returns 0 untouched, since Open_Att_DB takes its
// definitions from the header line instead. Otherwise the old definitions are replaced whole, with
// slot 0 left blank because definitions count from 1.
int16_t Make_Att_Defs_From_Table(int16_t kind) {
  AttKindState& k = att_state().kinds[size_t(kind)];
  if (k.settings.File_Type == kAttCsv) return 0;
  if (!k.Table_Set) return -1;
  nv::shell::Set_Busy_Pointer(-1);
  const auto& fields = k.Table_Set->table().fields();
  k.settings.Field_Count = int16_t(fields.size());
  k.Field_Defs.assign(fields.size() + 1, Att_Field_Def{});
  for (size_t i = 0; i < fields.size(); ++i) {
    const auto& f = fields[i];
    Att_Field_Def& d = k.Field_Defs[i + 1];
    d.Field_Name = nv::platform::ascii_upper(f.name);
    d.Field_Type = (f.type == 21 || f.type == 6 || f.type == 19) ? int16_t(6)
                   : f.type == 18                                ? int16_t(10)
                                                                 : f.type;
    d.Field_Width = f.size;
    // The display text keeps the column name's own case, while Field_Name is held in upper case.
    d.Display_Text = f.name;
    d.Display_Flag = 1;
  }
  nv::shell::Set_Busy_Pointer(0);
  return 0;
}

// Attached is cleared at the start and set to 1 only once the table is loaded. The local done()
// reads it to tell success from failure, so every exit after the kind check has to go through
// done(), or the working copy and the message would be missed.
void Open_Att_DB(int16_t kind, int16_t ask, int16_t new_copy, const std::string& model) {
  if (kind < 0 || kind >= kAttKinds) return;
  AttKindState& k = att_state().kinds[size_t(kind)];
  Att_Settings& s = k.settings;
  const std::string word = att_kind_word(kind);
  s.Attached = 0;
  k.Table_Set.reset();
  k.Dynaset.reset();
  const int16_t type = s.File_Type;
  std::string copy, table_name;
  if (new_copy != 0 || s.Work_File.empty()) {
    // Named from the time of day; the next free name when that one is taken.
    for (int64_t n = hundredths_now();; ++n) {
      table_name = std::to_string(n) + att_kind_letter(kind);
      // CSV and linked copies are named .dbf as well; what is read from a copy depends on the file
      // type and not on this extension.
      copy = nv::shell::Work_Folder() + table_name + (type == kAttExcel8 ? ".xls" : ".dbf");
      if (nv::model::find_file_on_disk(copy).empty()) break;
    }
  } else {
    // Only the name is used again here. The file under it is removed further down and copied
    // afresh from the data file.
    copy = s.Work_File;
    table_name = nv::model::Get_File_Title(copy);
  }
  std::string data = att_data_file(kind, s, model);
  // A failed attach names the user's file, not a copy of it, and leaves no
  // copy behind; an external table's definitions went with that table.
  auto done = [&] {
    if (s.Attached == 0) {
      remove_copy(copy);
      // With Work_File empty, the next attempt picks a new name even when new_copy is 0.
      s.Work_File.clear();
      if (!is_linked_type(type)) {
        k.Field_Defs.assign(1, Att_Field_Def{});
        k.Data_Lists.assign(1, Data_List{});
        s.Field_Count = 0;
        s.List_Count = 0;
      }
      nv::platform::msg_box("Unable To Open " + word + " Attribute Data File - " + data + "...",
                            "Norvanta Error...", NV_MB_CRITICAL);
    }
    nv::shell::settings_globals().Dialog_Result = 0;
  };
  bool made = false;
  if (is_linked_type(type) && nv::model::find_file_on_disk(data).empty()) {
    // With ask at 0 the table is made without a question. Answering no counts as a failed attach
    // and ends in the error message.
    if (ask != 0 && !ask_yes("Linked " + word + " Attribute File Not Found - Create It Now..."))
      return done();
    std::string definition = kDefaultTemplates[kind];
    // Type 6 uses the default template of its kind. The other linked types use the definition
    // files found for customers and pipes; nodes get an empty name.
    if (type != kAttLinked) {
      auto files = nv::shell::menu_seams().Find_DM_Def_Files(ask);
      definition = kind == kAttCust ? files.first : kind == kAttPipe ? files.second : std::string();
    }
    remove_quietly(copy);
    // The new table is built at the working copy's path and copied out to the data file. The steps
    // below then copy it back, so a table just made is opened in the same way as one that was
    // already there.
    Create_Att_DB(kind, table_name, copy, definition, ask);
    if (!copy_file_safely(copy, data)) return done();
    made = true;
  }
  remove_quietly(copy);
  s.Work_File = copy;
  std::string on_disk = nv::model::find_file_on_disk(data);
  std::error_code ec;
  // An empty file is refused before it is copied. If the size cannot be read, file_size returns a
  // huge value rather than 0, and the attach goes on to the copy.
  if (!on_disk.empty() && fs::file_size(on_disk, ec) == 0) return done();
  if (on_disk.empty()) {
    std::string part = nv::shell::Buffer_To_Text(nv::model::Get_File_Part(data));
    std::string near = nv::model::find_file_on_disk(nv::model::Get_Dir_Part(model) + "/" + part);
    if (!near.empty() &&
        ask_yes(
            "The " + word + " Attribute File (" + part + ") Cannot Be Found In Its Specified Path.\r\n\r\n" +
            "A File With A Similar Name Has Been Detected In The Directory Containing The Model. Would You "
            "Like To Change The Path To That Directory.")) {
      on_disk = near;
      if (ask_yes("Always Use The Attribute File Found In The Model Directory...")) {
        // The first yes uses the nearby file for this attach only. The second makes att_data_file
        // look in the model's folder from now on, and marks the model unsaved because its settings
        // have changed.
        s.Use_Model_Folder = 1;
        nv::shell::model_io_state().Model_Saved = 0;
      }
    }
  }
  if (on_disk.empty() || !copy_file_safely(on_disk, copy)) return done();
  if (type != kAttExcel8 && type != kAttCsv) {
    std::string memo = nv::model::find_file_on_disk(with_extension(on_disk, ".dbt"));
    // The memo file must take the copy's name, not the original's, to stay its companion. A failed
    // memo copy does not stop the attach.
    if (!memo.empty()) copy_file_safely(memo, with_extension(copy, ".dbt"));
  }

  if (type == kAttCsv) {
    if (!k.CSV_File.open(copy)) return done();
    std::vector<Att_Field_Def> defs;
    // The order is fixed: the field count limits the search for the key column, and the index
    // needs both. A CSV table leaves Table_Set and Dynaset null.
    s.Field_Count = CSV_DB_Read_Fields(k.CSV_File, defs);
    s.CSV_Key_Col = CSV_DB_Field_No(s.Key_Field, s.Field_Count, defs);
    s.CSV_Row_Count = CSV_DB_Build_Index(k.CSV_File, s.CSV_Key_Col, k.CSV_Index, s.Field_Count);
    defs.resize(size_t(s.Field_Count) + 1);
    k.Field_Defs = std::move(defs);
    s.Attached = 1;
    return done();
  }
  auto table = std::make_shared<nv::dbtable::Table>();
  if (!load_copy(type, copy, table_name, *table)) return done();
  k.Table_Set = std::make_shared<nv::dbtable::Recordset>(table);
  // Both recordsets share one table, so an edit made through Dynaset is also seen by seeks through
  // Table_Set.
  k.Dynaset = std::make_shared<nv::dbtable::Recordset>(table);
  if (type == kAttDbase3 || type == kAttDbase4) {
    Create_Key_Index(kind, table_name);
  } else {
    // Linked tables are keyed on LINK_ID, found through the key index.
    int key = table->field_index(s.Key_Field.empty() ? "LINK_ID" : s.Key_Field);
    // A Key_Field that the table lacks falls back to LINK_ID. Workbooks come this way too.
    table->set_key_field(key >= 0 ? key : table->field_index("LINK_ID"));
  }
  // The definitions of an external table come from the table just opened.
  if (type == kAttDbase3 || type == kAttDbase4 || type == kAttExcel8) Make_Att_Defs_From_Table(kind);
  // A count of -1 asks for definitions derived from the table, so this has to follow the opening
  // of the recordsets.
  if (s.Field_Count < 0) s.Field_Count = Make_Default_Att_Defs(k.Field_Defs, kind, k);
  s.Attached = 1;
  k.Dynaset->MoveLast();
  k.Dynaset->MoveFirst();
  // The rows of a design method's new table are records of the method
  // (in the sizing and the reports), not bare link ids.
  if (made && (type == kAttLinkedUK || type == kAttLinkedUS)) {
    att_design_calls().Init_Design_Records(kind);
    // Saved at once, so that the file beside the model holds the records just set up and not the
    // bare rows copied out earlier.
    Save_Att_DB_As(kind, model);
  }
  // Step 13: the design methods' checks of a type 7 or 9 customer table.
  if (kind == kAttCust && type == kAttLinkedUK) att_design_calls().Check_UK_Cust_Att_Version(on_disk);
  if (kind == kAttCust && (type == kAttLinkedUK || type == kAttLinkedUS))
    att_design_calls().Mark_All_Composite_Changes();
  done();
}

// Edits do not reach the model's linked file from here; that takes Save_Att_DB_As beforehand.
// Attached and Work_File keep their values until Open_Att_DB or Reset_Att_Links changes them.
void Close_Att_DB(int16_t kind, int16_t delete_copy) {
  if (kind < 0 || kind >= kAttKinds) return;
  AttKindState& k = att_state().kinds[size_t(kind)];
  Att_Settings& s = k.settings;
  if (s.File_Type == kAttCsv) {
    k.CSV_File = CsvFile{};
  } else {
    // A working copy kept for later holds the edits made so far.
    if (delete_copy == 0 && k.Dynaset && !s.Work_File.empty() && s.File_Type != kAttExcel8)
      nv::dbtable::write_dbf(s.Work_File, k.Dynaset->table());
    k.Table_Set.reset();
    k.Dynaset.reset();
  }
  if (delete_copy != 0) remove_copy(s.Work_File);
  if (nv::platform::hooks().process_events) nv::platform::hooks().process_events();
}

void Reset_Att_Links() {
  for (int16_t kind = 0; kind < kAttKinds; ++kind) {
    AttKindState& k = att_state().kinds[size_t(kind)];
    // Closing comes before the record is replaced, because Close_Att_DB needs its File_Type and
    // Work_File to find and remove the copy.
    if (k.settings.Attached != 0 || k.Dynaset || k.Table_Set || !k.settings.Work_File.empty())
      Close_Att_DB(kind, 1);
    k = AttKindState{};
  }
}

bool Save_Att_DB_As(int16_t kind, const std::string& model) {
  if (kind < 0 || kind >= kAttKinds) return false;
  AttKindState& k = att_state().kinds[size_t(kind)];
  // This false comes without a message: the type is not 6, 7 or 9, or no table is open. Type 10 is
  // linked but is not saved here.
  if (!is_stored_def_type(k.settings.File_Type) || !k.Dynaset) return false;
  nv::shell::Set_Busy_Pointer(-1);
  // Undo shadow rows an older release left in a table stay out of the
  // saved file (this one keeps its undo copies outside the table).
  const nv::dbtable::Table& table = k.Dynaset->table();
  const int key = table.field_index("LINK_ID");
  const std::string target = model + att_table_extension(kind);
  const bool ok = nv::dbtable::write_dbf(target, table, [key](const nv::dbtable::Row& row) {
    // Rows for which this returns true are left out of the file. Without a LINK_ID column key is
    // -1 and every row is written.
    return key >= 0 && is_shadow_key(row.values[size_t(key)]);
  });
  nv::shell::Set_Busy_Pointer(0);
  if (!ok)
    nv::platform::msg_box("The Linked " + std::string(att_kind_word(kind)) +
                              " Attribute File Could Not Be Saved - " + target + "...",
                          "Norvanta Error...", NV_MB_CRITICAL);
  return ok;
}

}  // namespace nv::data
