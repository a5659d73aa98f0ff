// Files written over another file or beside a model. Each takes the bits
// kept_file_mode gives (the file it replaces, else the model's) from the
// moment it exists, so a private model's files never stand open to others,
// not even half written. Every writer of the program goes through these or
// through the text writers of vb_file.h, which use them.
#pragma once

#include <ext/stdio_filebuf.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/private_files.h"

namespace nv::platform {

// Makes temp anew (whatever stands by that name is removed, never followed)
// with the bits kept_file_mode gives for path, the file temp is to replace.
// Null on failure.
std::FILE* create_temp_for(const std::string& temp, const std::string& path);

// Opens path for writing where it stands ("wb" truncates, "ab" appends),
// for a file written as a run goes (a log, a report): one that stands there
// keeps its bits, a new one is made with the bits kept_file_mode gives.
// Through open_with_mode: "wb" replaces a link or a hard link at the name,
// "ab" refuses one (errno ELOOP, EMLINK). Null on failure.
std::FILE* open_kept_file(const std::string& path, const char* mode);

// Makes path, when no file of its own stands there, as an empty file with
// the bits kept_file_mode gives (a link or a hard link at the name is
// replaced, never followed). False on failure.
[[nodiscard]] bool make_kept_file(const std::string& path);

// The bits a copy of from written at path is to have: never wider than
// those of the file it copies, nor than those kept_file_mode gives for
// path (a sample restored over a private file stays private, a private
// file copied over an open one too). -1 when from is not there.
int copy_mode_for(const std::string& from, const std::string& path);

// A name beside path (path + suffix, a number after it when needed) that
// nothing stands by, not even a link.
std::string free_name_beside(const std::string& path, std::string_view suffix);

// An output stream that writes path anew: into path + ".tmp" beside it,
// made with the kept bits, put in path's place by commit() (false when any
// write failed or the rename did; the old file is kept then). A stream not
// committed takes its temporary file away with it.
class ReplacingFile : public std::ofstream {
 public:
  explicit ReplacingFile(const std::string& path, std::string_view suffix = ".tmp");
  ~ReplacingFile() override;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  [[nodiscard]] bool commit();
  const std::string& temp() const { return temp_; }

 private:
  std::string path_, temp_;
  bool done_ = false;
};

// An output stream on path where it stands (truncated, or appended to with
// std::ios::app), a new file made with the kept bits first. Opened by
// open_own_file on the descriptor it gives, so the file written is the one
// checked: a link or a hard link at the name is replaced when the file is
// written anew and refuses an append (the stream is failed then).
class KeptFile : public std::ostream {
 public:
  explicit KeptFile(const std::string& path, std::ios::openmode mode = std::ios::binary | std::ios::trunc);
  ~KeptFile() override;
  KeptFile(const KeptFile&) = delete;
  KeptFile& operator=(const KeptFile&) = delete;
  bool is_open() const { return buf_ && buf_->is_open(); }
  // Writes what is buffered and closes the file; the stream fails when
  // that does.
  void close();

 private:
  std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> buf_;
};

// A set of files written under names of their own (in the same folder or
// one beside it, on the same file system) that are to stand in place of
// the set they replace all at once. staged empty: target is only set aside
// (to its .bak, when backup), a file the new set no longer has.
struct StagedFile {
  std::string staged, target;
  bool backup = true;  // the file replaced becomes target.bak
  // Staged empty: target moves here (a name in the stage), put back when a
  // later rename fails, left there when the set stands.
  std::string aside_to = {};
};

// A file a take-back could not return: where it stands now, and the name
// it had.
struct NotPutBack {
  std::string at, place;
};

// Puts every staged file in its target's place, in the order given: the
// target becomes its .bak (an older .bak given way) when the file keeps a
// backup, then the staged file takes the target's name with the target's
// bits. Renames only, so it needs no room; when one fails every rename
// made is taken back, so each target and its .bak stand as before, and
// the result is false. A take-back that fails leaves that file where it
// stands (a staged file under a target's name is removed instead: it is
// none of the target's) and names it in not_back.
bool put_staged_in_place(const std::vector<StagedFile>& files, std::vector<NotPutBack>* not_back = nullptr);

// For tests: asked before each rename put_staged_in_place makes (never
// before one that takes a rename back); false makes it fail as a rename
// that cannot be made.
using StagedRenameHook = bool (*)(const std::string& from, const std::string& to);
StagedRenameHook& staged_rename_hook();
// For tests: asked before each rename that takes one back; false makes it
// fail.
StagedRenameHook& staged_takeback_hook();

}  // namespace nv::platform
