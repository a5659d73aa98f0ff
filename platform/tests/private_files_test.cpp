// Private folders and files made anew: a folder is this user's alone, a
// file is never written through a link standing by its name, and the
// writers that replace a file through a temporary one keep to that.
#include "platform/private_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/kept_files.h"
#include "platform/vb_file.h"

namespace nv::platform::test {
namespace {

namespace fs = std::filesystem;

// The test's own folder, gone with it.
struct Dir {
  fs::path path = [] {
    std::string t = (fs::temp_directory_path() / "nv_priv_XXXXXX").string();
    return fs::path(::mkdtemp(t.data()) ? t : std::string());
  }();
  ~Dir() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

std::string bytes_of(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

TEST(PrivateFiles, AFolderIsThisUsersAloneAndAFileIsNeverWrittenThroughALink) {
  Dir d;
  const std::string made = make_private_folder(d.path.string(), "run-");
  ASSERT_FALSE(made.empty());
  struct stat st {};
  ASSERT_EQ(::lstat(made.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, ::geteuid());
  EXPECT_EQ(fs::path(made).parent_path(), d.path);
  EXPECT_TRUE(is_private_folder(made));
  // Not private: opened to others, a link to a private folder, a file.
  const fs::path open_dir = d.path / "open";
  fs::create_directories(open_dir);
  ::chmod(open_dir.c_str(), 0755);
  fs::create_directory_symlink(made, d.path / "link");
  std::ofstream(d.path / "file") << "x";
  for (const fs::path& p : {open_dir, d.path / "link", d.path / "file", d.path / "none"})
    EXPECT_FALSE(is_private_folder(p.string())) << p;
  EXPECT_TRUE(make_private_folder((d.path / "none").string(), "run-").empty());

  // Each writer that makes a file anew, with a link by the name it writes.
  const fs::path victim = d.path / "victim";
  struct Case {
    const char* what;
    std::string link;  // the name planted
    std::function<bool(const std::string& target)> write;
  };
  const std::string target = made + "/out.txt";
  const std::vector<Case> cases = {
      {"a new file", target, [](const std::string& t) { return write_new_file(t, "mine"); }},
      {"a file replaced", target + ".tmp", [](const std::string& t) { return replace_file_contents(t, "mine"); }},
      {"a text written to replace", target + ".tmp",
       [](const std::string& t) {
         VbTextWriter w;
         if (!w.open_replace(t)) return false;
         w.print_line("mine");
         return w.close();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(victim, std::ios::binary | std::ios::trunc) << "victim";
    std::error_code ec;
    fs::remove(target, ec);
    fs::create_symlink(victim, c.link);
    EXPECT_TRUE(c.write(target));
    EXPECT_EQ(bytes_of(victim), "victim");
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(bytes_of(target).substr(0, 4), "mine");
    EXPECT_FALSE(fs::exists(fs::symlink_status(target + ".tmp")));
  }
}


mode_t mode_of(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// A file is read only when it is a regular one: a name read from a file may
// name a device that never ends or a FIFO that waits for a writer.
TEST(PrivateFiles, OnlyARegularFileIsRead) {
  Dir d;
  const fs::path fifo = d.path / "pipe.ini";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(d.path / "plain.ini") << "10.1\r\n";
  for (const std::string& bad : {std::string("/dev/zero"), fifo.string(), d.path.string()}) {
    VbTextReader r;
    EXPECT_FALSE(r.open(bad)) << bad;
    InputFile in(bad, std::ios::binary);
    EXPECT_FALSE(in) << bad;
    EXPECT_EQ(open_regular_file(bad), nullptr) << bad;
  }
  VbTextReader r;
  ASSERT_TRUE(r.open((d.path / "plain.ini").string()));
  std::string line;
  EXPECT_TRUE(r.line_input(line));
  EXPECT_EQ(line, "10.1");
  InputFile in((d.path / "plain.ini").string(), std::ios::binary);
  EXPECT_TRUE(std::getline(in, line));
}

// A file written in place of another keeps its bits; a new file of a model
// takes the bits of the model's header; elsewhere the process's default.
TEST(PrivateFiles, AWrittenFileKeepsTheBitsOfTheFileItReplaces) {
  Dir d;
  const fs::path hdr = d.path / "M.hdr", ndt = d.path / "M.ndt";
  std::ofstream(hdr) << "h";
  std::ofstream(ndt) << "n";
  ::chmod(hdr.c_str(), 0600);
  ::chmod(ndt.c_str(), 0640);
  EXPECT_EQ(kept_file_mode(ndt.string()), 0640);
  EXPECT_EQ(kept_file_mode((d.path / "M.fav").string()), 0600);  // new: the model's
  EXPECT_EQ(kept_file_mode((d.path / "Other.fav").string()), -1);
  fs::rename(ndt, d.path / "M.ndt.bak");  // just set aside
  EXPECT_EQ(kept_file_mode(ndt.string()), 0640);

  ASSERT_TRUE(replace_file_contents(hdr.string(), "new"));
  EXPECT_EQ(mode_of(hdr), 0600u);
  EXPECT_EQ(bytes_of(hdr), "new");
  VbTextWriter w;
  ASSERT_TRUE(w.open_replace((d.path / "M.att").string()));
  w.print_line("x");
  ASSERT_TRUE(w.close());
  EXPECT_EQ(mode_of(d.path / "M.att"), 0600u);
}

// The writers every file over another or beside a model goes through: the
// file takes the bits it replaces, else its model's header's (however many
// extensions its name has), and is never open to others while written.
TEST(PrivateFiles, EveryWayOfWritingKeepsTheBits) {
  Dir d;
  const fs::path hdr = d.path / "M.hdr";
  std::ofstream(hdr) << "h";
  ::chmod(hdr.c_str(), 0600);
  EXPECT_EQ(kept_file_mode((d.path / "M.bom.csv").string()), 0600);
  EXPECT_EQ(kept_file_mode((d.path / "M.ndt.bak").string()), 0600);
  EXPECT_EQ(kept_file_mode((d.path / "M.nvsolving.ndt").string()), 0600);
  EXPECT_EQ(kept_file_mode((d.path / ".hdr").string()), -1);
  // Anew beside the model, and over an open file of its own.
  const fs::path slg = d.path / "M.slg", csv = d.path / "M.bom.csv", lyr = d.path / "M.lyr";
  {
    ReplacingFile f(slg.string());
    EXPECT_EQ(mode_of(f.temp()), 0600u);  // private while it is written
    f << "log";
    ASSERT_TRUE(f.commit());
  }
  EXPECT_EQ(bytes_of(slg), "log");
  EXPECT_EQ(mode_of(slg), 0600u);
  EXPECT_FALSE(fs::exists(slg.string() + ".tmp"));
  {
    ReplacingFile f(csv.string());
    f << "not kept";
  }  // not committed: nothing written, no temporary left
  EXPECT_FALSE(fs::exists(csv));
  EXPECT_FALSE(fs::exists(csv.string() + ".tmp"));
  { KeptFile f(lyr.string()); }
  EXPECT_EQ(mode_of(lyr), 0600u);
  std::FILE* log = open_kept_file((d.path / "M.plg").string(), "ab");
  ASSERT_NE(log, nullptr);
  std::fclose(log);
  EXPECT_EQ(mode_of(d.path / "M.plg"), 0600u);
  // Over a file of its own bits, whatever the model's.
  std::ofstream(csv) << "old";
  ::chmod(csv.c_str(), 0640);
  ::chmod(hdr.c_str(), 0644);
  ASSERT_TRUE(replace_file_contents(csv.string(), "new"));
  EXPECT_EQ(mode_of(csv), 0640u);
  {
    KeptFile f(csv.string(), std::ios::binary | std::ios::app);
    f << "+";
  }
  EXPECT_EQ(bytes_of(csv), "new+");
  EXPECT_EQ(mode_of(csv), 0640u);
  // A copy is never wider than what it copies nor than what it replaces.
  const fs::path sample = d.path / "sample.ndt";
  std::ofstream(sample) << "s";
  ::chmod(sample.c_str(), 0644);
  EXPECT_EQ(copy_mode_for(sample.string(), csv.string()), 0640);
  EXPECT_EQ(copy_mode_for(sample.string(), (d.path / "Other.ndt").string()), 0644);
  ::chmod(hdr.c_str(), 0600);
  EXPECT_EQ(copy_mode_for(sample.string(), (d.path / "M.ndt").string()), 0600);
  EXPECT_EQ(copy_mode_for((d.path / "none").string(), csv.string()), -1);
}

// Every writer of the program, given a name that is a link to a file of the
// user's elsewhere, a link to a name there that does not stand, or a hard
// link to that file: none writes, makes or cuts the file outside. A file
// written anew replaces the name; an append or a write in place refuses it.
TEST(PrivateFiles, NoWriterWritesThroughALinkOrIntoAFileOfTwoLinks) {
  Dir d;
  const fs::path model = d.path / "model", outside = d.path / "outside";
  fs::create_directories(model);
  fs::create_directories(outside);
  std::ofstream(model / "M.hdr") << "h";
  ::chmod((model / "M.hdr").c_str(), 0600);
  auto puts_mine = [](std::FILE* f) { return f && std::fputs("mine", f) >= 0 && std::fclose(f) == 0; };
  auto through_stream = [](KeptFile& o) {
    o << "mine";
    o.close();
    return static_cast<bool>(o);
  };
  struct Writer {
    const char* what;
    bool replaces;  // else refuses the link
    std::function<bool(const std::string&)> write;
  };
  const std::vector<Writer> writers = {
      {"open_with_mode wb", true,
       [&](const std::string& p) { return puts_mine(open_with_mode(p, "wb", 0600)); }},
      {"open_with_mode w+b", true,
       [&](const std::string& p) { return puts_mine(open_with_mode(p, "w+b", -1)); }},
      {"open_with_mode ab", false,
       [&](const std::string& p) { return puts_mine(open_with_mode(p, "ab", 0600)); }},
      {"open_with_mode r+b", false,
       [&](const std::string& p) { return puts_mine(open_with_mode(p, "r+b", -1)); }},
      {"open_kept_file wb", true,
       [&](const std::string& p) { return puts_mine(open_kept_file(p, "wb")); }},
      {"open_kept_file ab (a log)", false,
       [&](const std::string& p) { return puts_mine(open_kept_file(p, "ab")); }},
      {"KeptFile (a report)", true,
       [&](const std::string& p) {
         KeptFile f(p);
         return through_stream(f);
       }},
      {"KeptFile app (a list)", false,
       [&](const std::string& p) {
         KeptFile f(p, std::ios::binary | std::ios::app);
         return through_stream(f);
       }},
      {"make_kept_file", true,
       [&](const std::string& p) {
         return make_kept_file(p) && puts_mine(open_with_mode(p, "ab", -1));
       }},
      {"ReplacingFile", true,
       [&](const std::string& p) {
         ReplacingFile f(p);
         f << "mine";
         return f.commit();
       }},
      {"write_new_file", true, [&](const std::string& p) { return write_new_file(p, "mine"); }},
      {"replace_file_contents", true, [&](const std::string& p) { return replace_file_contents(p, "mine"); }},
      {"VbTextWriter", true,
       [&](const std::string& p) {
         VbTextWriter w;
         if (!w.open_replace(p)) return false;
         w.write_text("mine");
         return w.close();
       }},
      {"copy_to_new_file", true,
       [&](const std::string& p) {
         const std::string from = (d.path / "from").string();
         std::ofstream(from, std::ios::binary) << "mine";
         return copy_to_new_file(from, p);
       }},
  };
  enum Plant { symlink, dangling, hard };
  const char* plant_names[] = {"a link", "a dangling link", "a hard link"};
  for (const Writer& w : writers)
    for (Plant plant : {symlink, dangling, hard}) {
      SCOPED_TRACE(std::string(w.what) + ", " + plant_names[plant]);
      std::error_code ec;
      fs::remove_all(outside, ec);
      fs::create_directories(outside);
      const fs::path victim = outside / "victim.txt";
      const fs::path name = model / "M.err";
      fs::remove(name, ec);
      if (plant != dangling) {
        std::ofstream(victim, std::ios::binary) << "victim";
        ::chmod(victim.c_str(), 0644);
      }
      if (plant == hard)
        fs::create_hard_link(victim, name);
      else
        fs::create_symlink(victim, name);
      const bool wrote = w.write(name.string());
      // The file outside: as it was, or still not there.
      if (plant == dangling) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(victim)));
      } else {
        EXPECT_EQ(bytes_of(victim), "victim");
        EXPECT_EQ(mode_of(victim), 0644u);
      }
      if (w.replaces) {
        EXPECT_TRUE(wrote);
        struct stat st {};
        ASSERT_EQ(::lstat(name.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_nlink, 1u);
        EXPECT_NE(bytes_of(name).find("mine"), std::string::npos);
        // The model's bits, not the file's outside.
        if (std::string(w.what) != "copy_to_new_file" && std::string(w.what) != "open_with_mode w+b" &&
            std::string(w.what) != "write_new_file") {
          EXPECT_EQ(mode_of(name), 0600u);
        }
      } else {
        EXPECT_FALSE(wrote);
        // Left as it stood: the name is still what was planted.
        EXPECT_EQ(fs::is_symlink(fs::symlink_status(name)), plant != hard);
      }
      EXPECT_TRUE(fs::is_empty(outside) || fs::exists(victim));
      for (const auto& e : fs::directory_iterator(outside)) EXPECT_EQ(e.path(), victim);
    }
  // A name that is the file's alone is still written as each writer writes
  // it: appended to, or in place.
  const fs::path log = model / "M.plg";
  std::ofstream(log, std::ios::binary) << "one ";
  std::FILE* f = open_kept_file(log.string(), "ab");
  ASSERT_NE(f, nullptr);
  std::fputs("two", f);
  std::fclose(f);
  EXPECT_EQ(bytes_of(log), "one two");
  f = open_with_mode(log.string(), "r+b", -1);
  ASSERT_NE(f, nullptr);
  std::fputs("ONE", f);
  std::fclose(f);
  EXPECT_EQ(bytes_of(log), "ONE two");
  // A folder by the name is never taken away.
  fs::create_directories(model / "M.dir");
  EXPECT_EQ(open_with_mode((model / "M.dir").string(), "wb", -1), nullptr);
  EXPECT_TRUE(fs::is_directory(model / "M.dir"));
}

}  // namespace
}  // namespace nv::platform::test
