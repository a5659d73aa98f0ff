// The model as a set of files around one base path: which extensions
// belong to it, backing up and copying the set, the test for locked files
// over the whole set, and a few services around an open model.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb_file.h"

namespace nv::model {

struct ModelFileSetState {
  // Records created last by the editing commands, forgotten at every open.
  int32_t Last_Node_Created = 0;
  int32_t Last_Pipe_Created = 0;
  int32_t Last_Customer_Created = 0;
  // The main window's caption, as last set.
  std::string Main_Caption;
};

ModelFileSetState& model_file_set();
void reset_model_file_set();

// Extensions of the set, in the fixed order every walk follows.
inline constexpr int kModelFileCount = 37;
inline constexpr int kModelDataFileCount = 25;
struct ModelFileKind {
  const char* ext;
  bool data;  // model data (backed up); else a report or picture made again
};
extern const ModelFileKind kModelFileSet[kModelFileCount];

// Files the program writes under a model's name beside the set: settings
// and reports of the model's own that the set's walks (copy, backup,
// bundle without backups) leave out. They are the model's all the same: a
// model that gives way to another, is deleted or is renamed takes them
// with it, so that none of them is taken up by the model that comes next.
inline constexpr int kModelSideFileCount = 17;
extern const char* const kModelSideFiles[kModelSideFileCount];

// mode 0 every extension, 1 the data files, other modes none. Returns the count.
int16_t List_Model_Files(std::vector<std::string>& list, int16_t mode);
// Every file of the model standing under base, by its name on disk: the
// name of the header the open finds under base, exactly (a name that
// differs in case and has a header of its own is another model's), then
// each extension of the set, of the side files and of more, alone or as
// its backup, in any case. A folder under such a name is no file of the
// model. In the set's order.
std::vector<std::string> Model_File_Names(std::string_view base, const std::vector<std::string>& more = {});
// Why a file could not be written in the folder, in words for the user:
// from err, an error the system gave (0 when none is known), else from the
// error a write of a block into the folder meets now. Empty when nothing
// says.
std::string Write_Failure_Words(const std::string& native_folder, int err);
// "Error Reading Or Writing <path> - <why>...": a settings or side file not
// written, said once by its writer with the reason errno `err` gives.
std::string Settings_Not_Written_Text(const std::string& path, int err);
// The one road a settings or side file is written by: opened, then closed
// once its lines are given. Each is true when the writer is open / the file
// stands; a failure is said in Settings_Not_Written_Text's words, once a run
// for a file (a placement written at every close would say it each time),
// and the file on disk is left as it was.
bool Side_File_Opened(nv::platform::VbTextWriter& w, const std::string& path);
bool Side_File_Closed(nv::platform::VbTextWriter& w);
int16_t Any_Model_File_Locked(std::string_view base);
// The bytes a model's name (its last part, as the file system takes it)
// may hold: every file the program puts beside a model, its lock probe
// "<name>.hdr.fck" and the stage's "<name>.ndt.bak.nvold" among them, then
// stays within the 255 bytes a file's name may have.
inline constexpr std::size_t kModelNameBytes = 255 - 16;
bool Model_Name_Too_Long(std::string_view base);
// Empty for a name that can carry its files, else the words refusing it.
std::string Model_Name_Refusal(std::string_view base);
// The words for a model whose files are taken as locked: the name's length
// when that is the cause (no probe of its lock can be made), else usual.
std::string Locked_Model_Text(std::string_view base, const char* usual);
void Backup_Model_Files(std::string_view base, int16_t recycle);
// A model about to be written under a new name from the model `from`
// takes from's bits: its header is made first, empty, with the bits every
// file of from's allows, and every file of the set made after takes its
// header's.
// Nothing when the new header stands already or from has none.
void Start_Model_With_Bits_Of(std::string_view to, std::string_view from);
// The data files of base backed up as Backup_Model_Files does, but for
// those named in skip (a save puts its own rewritten files to .bak by
// renaming them, which needs no room).
void Backup_Model_Files_Except(std::string_view base, int16_t recycle, const std::vector<std::string>& skip);

// While one stands, every error box shown (an OK box with the critical or
// the exclamation icon: what a writer says it could not write) is kept in
// kept() instead of shown. The innermost one standing keeps them.
class ErrorBoxesKept {
 public:
  ErrorBoxesKept();
  ~ErrorBoxesKept();
  ErrorBoxesKept(const ErrorBoxesKept&) = delete;
  ErrorBoxesKept& operator=(const ErrorBoxesKept&) = delete;
  const std::vector<std::string>& kept() const { return kept_; }

 private:
  friend int32_t keep_or_show(const char*, const char*, int32_t);
  std::vector<std::string> kept_;
  ErrorBoxesKept* outer_ = nullptr;
};

// A model's set written whole or not at all. The files are written under
// staged_base(): the model's own file name in a folder of its own beside
// the model (this user's only, on the same file system), so a writer that
// fails half way leaves the saved model as it was. commit() puts them in
// the model's place by renames, each file it replaces becoming its .bak;
// a failure noted while writing, or a rename that fails, leaves every file
// of the model as it was. What the stage wrote goes with the object; the
// folder goes too unless a file of the model's is left in it (a take-back
// or the trash that failed), which the words then name.
class StagedModelSet {
 public:
  explicit StagedModelSet(std::string_view base);
  ~StagedModelSet();
  StagedModelSet(const StagedModelSet&) = delete;
  StagedModelSet& operator=(const StagedModelSet&) = delete;

  const std::string& base() const { return base_; }
  // Empty when no folder could be made beside the model (then commit fails).
  const std::string& staged_base() const { return staged_; }
  // A file of the model's that the new set no longer has: set aside to
  // its .bak by the commit, as a file rewritten.
  void set_aside(std::string_view ext) { aside_.emplace_back(ext); }
  // A copy of the model's file ext (one of the set's data files the save
  // does not write) made in the stage as its .bak, to take the .bak's
  // place with the rest of the set; a copy that fails or comes out short
  // is noted.
  void stage_backup(std::string_view ext);
  // What could not be written (a message of the writer's, or a file name).
  void note_failure(std::string what);
  const std::vector<std::string>& failures() const { return failures_; }
  // The extensions (".ndt", ".ndt.bak") written into the stage so far.
  std::vector<std::string> written() const;
  // Puts the stage in place; false (nothing moved) when any failure was
  // noted or a rename failed, which is then noted too, with why a write
  // failed when the system says. A folder standing where a file of the set
  // goes fails the commit. replace_model: a model standing under the name
  // steps aside whole into the stage (every file of it, Model_File_Names,
  // the files this set writes or sets aside among them) as the first
  // renames of the commit, so no file of it stays mixed in with the new
  // set; a later rename that fails puts it back with the rest, and it goes
  // to the trash only once the new set stands. keep_backup: each file
  // replaced becomes its .bak; else only those of backed_up (and the files
  // set aside) do.
  bool commit(bool replace_model, bool keep_backup, const std::vector<std::string>& backed_up = {});
  // What the last commit did with a model that stood under the name, in
  // words for the user; empty when none stood there.
  const std::string& replaced_words() const { return replaced_words_; }
  // False when a failed commit could not put every file it had moved back
  // in its place: failures() says where each of those stands.
  bool put_back_whole() const { return whole_; }
  // Why the writes failed, as the system gave it; empty when not known.
  const std::string& reason() const { return reason_; }

  // While one stands, every error box shown (what a writer says it could
  // not write) is noted on the set instead of shown, in the model's names.
  class Writing {
   public:
    explicit Writing(StagedModelSet& set) : set_(set) {}
    ~Writing();
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;

   private:
    StagedModelSet& set_;
    ErrorBoxesKept boxes_;
  };

 private:
  std::string base_, native_, folder_, staged_, replaced_words_, reason_;
  std::vector<std::string> aside_, failures_;
  int folder_error_ = 0, seen_error_ = 0;
  bool whole_ = true;
};

// from copied whole to to (an empty file as an empty file); false when the
// copy failed or came out short (the copy routine says so in a box, but
// not of a short copy).
bool Copy_Whole_File(const std::string& from, const std::string& to);
void Copy_Model_Files(std::string_view from, std::string_view to);
void Copy_Support_Files(std::string_view from, std::string_view to);
void Clear_Model_Store();
void Set_Main_Caption(std::string_view name);
void Unload_Other_Forms(int16_t mode);

}  // namespace nv::model
