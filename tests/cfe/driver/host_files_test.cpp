/*
 * Checks the driver's file helpers: path splitting and canonical forms, opening and decoding
 * sources, temporary files, and the include directory lists. Tests that need real files write them
 * into a ScratchDir, which deletes them when the test ends, and then read them back through the
 * tested functions. The temporary directory and the directory lists are global state, so the tests
 * reset them around each change of environment or setup.
 */
#include "cfe/driver/host_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A private scratch directory for one test, removed with its files.
class ScratchDir {
 public:
  ScratchDir() {
    char name[] = "/tmp/hostfilesXXXXXX";
    path_ = mkdtemp(name);
  }
  // rmdir succeeds only on an empty directory, so the files go first.
  ~ScratchDir() {
    for (const std::string& f : files()) unlink((path_ + "/" + f).c_str());
    rmdir(path_.c_str());
  }
  const std::string& path() const { return path_; }
  // Binary mode and an explicit size keep NUL bytes and "\r\n" exactly as given, which the
  // encoding and line tests depend on. Returns the full path.
  std::string write(const std::string& name, const std::string& bytes) const {
    std::string full = path_ + "/" + name;
    FILE* f = std::fopen(full.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return full;
  }
  // Returns bare names without the directory, in whatever order readdir delivers them.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    if (DIR* d = opendir(path_.c_str())) {
      while (dirent* e = readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
      closedir(d);
    }
    return names;
  }

 private:
  std::string path_;
};

// Makes a possibly null result comparable and printable, since building a std::string from a null
// pointer is undefined.
std::string text_or_null(const char* p) { return p ? p : "(null)"; }

TEST(HostPaths, Splitting) {
  struct Case {
    const char* path;
    const char* last_separator;  // text from the separator on
    const char* base;
    const char* stem_end;  // text from the stem end on
  } cases[] = {
      {"dir/sub/name.c", "/name.c", "name.c", ".c"},
      {"name.tar.gz", "(null)", "name.tar.gz", ".gz"},
      {"/abs", "/abs", "abs", ""},
      {"dir.d/file", "/file", "file", ""},
      {"-", "(null)", "-", ""},
      {"C:x.c", "(null)", "C:x.c", ".c"},  // no drive letters here
      {"a\\b.c", "(null)", "a\\b.c", ".c"},  // '\' is an ordinary character
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text_or_null(find_last_separator(c.path)), c.last_separator) << c.path;
    EXPECT_STREQ(base_name_of(c.path), c.base) << c.path;
    // The stem ends at the last dot of the base name, so "name.tar.gz" gives ".gz" and the dot in
    // "dir.d/file" is ignored; without a dot the result points at the terminating NUL.
    EXPECT_STREQ(stem_end_of(c.path), c.stem_end) << c.path;
  }
  // The number limits how many characters are searched: the first slash is at index 2, so a limit
  // of 2 misses it and 3 finds it.
  EXPECT_EQ(text_or_null(find_first_slash("ab/cd/e", 2)), "(null)");
  EXPECT_EQ(text_or_null(find_first_slash("ab/cd/e", 3)), "/cd/e");
}

TEST(HostPaths, SuffixesAndComposition) {
  EXPECT_EQ(base_name_with_suffix("dir/name.c", ".obj"), "name.obj");
  EXPECT_EQ(base_name_with_suffix("noext", ".pch"), "noext.pch");
  std::string long_stem(300, 's');
  std::string cut = base_name_with_suffix((long_stem + ".c").c_str(), ".obj");
  // The 300-character stem is shortened to 251 so that the four characters of ".obj" still fit in
  // 255.
  EXPECT_EQ(cut.size(), 255u);
  EXPECT_EQ(cut.substr(cut.size() - 4), ".obj");
  // Multibyte stems are cut on a character boundary.
  std::string wide_stem;
  // 150 two-byte characters make 300 bytes. With ".o" 253 bytes remain for the stem, an odd
  // number, so a plain byte cut would split a character.
  for (int i = 0; i < 150; ++i) wide_stem += "\xC3\xA9";
  std::string wide = base_name_with_suffix((wide_stem + ".c").c_str(), ".o");
  EXPECT_LE(wide.size(), 255u);
  EXPECT_EQ((wide.size() - 2) % 2, 0u);

  std::string path = "out/prog.c";
  // The suffix is passed without its dot; an empty one removes the dot too.
  replace_suffix_in_buffer(path, "i");
  EXPECT_EQ(path, "out/prog.i");
  replace_suffix_in_buffer(path, "");
  EXPECT_EQ(path, "out/prog");

  EXPECT_EQ(compose_file_path("inc", "a.h"), "inc/a.h");
  EXPECT_EQ(compose_file_path("inc/", "a.h"), "inc/a.h");
  EXPECT_EQ(compose_file_path("", "a.h"), "a.h");
}

TEST(HostPaths, InternedDirectoriesAreStoredOnce) {
  const char* a = intern_directory_of_path("x/y/z.h", false);
  EXPECT_STREQ(a, "x/y/");
  // Compares pointers, not text: a second file in the same directory must get the very same stored
  // string.
  EXPECT_EQ(intern_directory_of_path("x/y/w.h", false), a);
  EXPECT_STREQ(intern_directory_of_path("plain.h", false), "");
  const char* p = intern_directory_of_path("x/y/z.h", true);
  EXPECT_NE(p, a);  // permanent and per-unit names are kept apart
  EXPECT_EQ(intern_directory_of_path("x/y/q.h", true), p);
  reset_interned_directories();
  // Only the text is compared here, because after the reset the name may be stored at a new
  // address.
  EXPECT_STREQ(intern_directory_of_path("x/y/z.h", false), "x/y/");
}

TEST(HostFiles, ReadLineDropsTheNewlineAndTrailingBlanks) {
  ScratchDir dir;
  // The cases are trailing blanks and a tab, a carriage return before the newline, an empty line
  // that must not end the loop, and a last line without a newline.
  std::string name = dir.write("lines", "first  \t\nsecond\r\n\nlast");
  FILE* f = std::fopen(name.c_str(), "r");
  std::string line;
  std::vector<std::string> lines;
  while (read_line(f, line)) lines.push_back(line);
  std::fclose(f);
  EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "", "last"}));
}

TEST(HostFiles, OpeningReportsWhyItFailed) {
  ScratchDir dir;
  std::string regular = dir.write("r.c", "int x;");
  struct Case {
    std::string name;
    uint32_t flags;
  } cases[] = {
      {regular, 0},
      {dir.path() + "/missing.c", FS_NOT_FOUND},
      {dir.path(), FS_DIRECTORY},
      {"/dev/null", FS_NOT_REGULAR},
      {"", FS_NO_NAME},
  };
  for (const Case& c : cases) {
    file_status status;
    FILE* f = open_file_status(c.name.c_str(), &status, "rb");
    EXPECT_EQ(status.flags, c.flags) << c.name;
    // A file is returned exactly when no flag is set, so callers may test either one.
    EXPECT_EQ(f != nullptr, c.flags == 0) << c.name;
    if (f) std::fclose(f);
  }
  file_status status;
  EXPECT_EQ(open_file_status((dir.path() + "/missing.c").c_str(), &status, "rb"), nullptr);
  EXPECT_EQ(status.error_number, ENOENT);

  primary_input_name = regular.c_str();
  // Opening the primary input for output is refused, which keeps the compiler from overwriting its
  // own source.
  EXPECT_EQ(open_output_file(&status, regular.c_str(), false), nullptr);
  EXPECT_EQ(status.flags, FS_NO_NAME);
  primary_input_name = nullptr;

  FILE* out = open_output_file(&status, (dir.path() + "/o.txt").c_str(), true);
  ASSERT_NE(out, nullptr);
  std::fputs("x", out);
  // Starting at -1 shows that a successful close stores 0 rather than leaving the variable alone.
  int error = -1;
  EXPECT_EQ(close_file_status(out, &error), 0);
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(is_regular_file((dir.path() + "/o.txt").c_str()));
  EXPECT_TRUE(is_directory(dir.path().c_str()));
  EXPECT_FALSE(is_directory(regular.c_str()));
  std::string when;
  EXPECT_TRUE(file_time_text(regular.c_str(), false, when));
  EXPECT_EQ(when.size(), 25u);  // 24 characters and the newline
  // Passing true leaves out the final newline, hence one character less.
  EXPECT_TRUE(file_time_text(regular.c_str(), true, when));
  EXPECT_EQ(when.size(), 24u);
  EXPECT_FALSE(file_time_text((dir.path() + "/missing.c").c_str(), true, when));
}

TEST(HostFiles, SourceEncodingFromTheByteOrderMark) {
  ScratchDir dir;
  struct Case {
    // Bytes are held in a std::string because some cases contain NULs; those give their length
    // explicitly so that the literal is not cut short.
    std::string bytes;
    int encoding;
    int next_byte;  // first byte read after detection, EOF for none
  } cases[] = {
      {"abc", ENC_PLAIN, 'a'},
      {"\xEF\xBB\xBFx", ENC_UTF8, 'x'},
      {std::string("\xFF\xFEy\0", 4), ENC_UTF16LE, 'y'},
      {std::string("\xFE\xFF\0z", 4), ENC_UTF16BE, 0},
      {std::string("\xEF\xBB\0", 3), ENC_PLAIN, 0xEF},  // not a mark: read again from the start
      {"\xEF", ENC_PLAIN, 0xEF},
      {"\xFFz", ENC_PLAIN, 0xFF},
      {"", ENC_PLAIN, EOF},
      {"\x1A" "abc", ENC_PLAIN, 'a'},  // Ctrl-Z first is consumed
  };
  int n = 0;
  for (const Case& c : cases) {
    // The counter is already advanced here, so the number in a failure message is one more than
    // the index of the case.
    std::string name = dir.write("s" + std::to_string(n++), c.bytes);
    int encoding = -1;
    file_status status;
    FILE* f = open_source_file(&encoding, &status, name.c_str());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(encoding, c.encoding) << n;
    EXPECT_EQ(std::fgetc(f), c.next_byte) << n;
    std::fclose(f);
  }
}

TEST(HostFiles, Utf16SourcesReadAsUtf8) {
  ScratchDir dir;
  // "A", U+00E9, U+1F600 (a pair), a lone low surrogate, a high surrogate
  // followed by "B", then an odd last byte.
  const unsigned char le[] = {'A', 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE, 0x00, 0xDC, 0x3D, 0xD8, 'B', 0, 'C'};
  std::string name = dir.write("u16", std::string(reinterpret_cast<const char*>(le), sizeof le));
  FILE* f = std::fopen(name.c_str(), "rb");
  // One UTF-16 character can yield up to four UTF-8 bytes but each call returns one, so the reader
  // carries the rest between calls and each file needs a fresh one.
  utf16_reader reader;
  reader.byte_order = ENC_UTF16LE;
  std::string out;
  for (int c; (c = read_utf16_char(&reader, f)) != -1;) out += static_cast<char>(c);
  std::fclose(f);
  // The units 0xD83D 0xDE00 combine into one four-byte character. Each unpaired surrogate becomes
  // '?', the 'B' after the second one survives, and the odd last byte is dropped.
  EXPECT_EQ(out, "A\xC3\xA9\xF0\x9F\x98\x80??B");

  const unsigned char be[] = {0, 'x', 0x20, 0xAC};
  name = dir.write("u16be", std::string(reinterpret_cast<const char*>(be), sizeof be));
  f = std::fopen(name.c_str(), "rb");
  utf16_reader big;
  big.byte_order = ENC_UTF16BE;
  out.clear();
  for (int c; (c = read_utf16_char(&big, f)) != -1;) out += static_cast<char>(c);
  std::fclose(f);
  EXPECT_EQ(out, "x\xE2\x82\xAC");
}

// Points TMP at a scratch directory for each test. The chosen directory is cached, so every change
// of the environment is followed by reset_temp_directory.
class TempFiles : public ::testing::Test {
 protected:
  ScratchDir dir;
  void SetUp() override {
    setenv("TMP", dir.path().c_str(), 1);
    reset_temp_directory();
  }
  void TearDown() override {
    // Must run while the scratch directory still exists; the member is destroyed only after
    // TearDown.
    remove_temp_files();
    unsetenv("TMP");
    reset_temp_directory();
  }
};

TEST_F(TempFiles, AreCreatedPrivateAndUnpredictableAndRemoved) {
  FILE* a = make_temp_file_name(true);
  FILE* b = make_temp_file_name(false);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  std::vector<std::string> names = dir.files();
  ASSERT_EQ(names.size(), 2u);
  for (const std::string& n : names) {
    EXPECT_EQ(n.rfind("wendo", 0), 0u) << n;
    struct stat st;
    ASSERT_EQ(stat((dir.path() + "/" + n).c_str(), &st), 0);
    // Only the owner may read or write the file; the mask strips the file type bits.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << n;
    EXPECT_TRUE(S_ISREG(st.st_mode));
  }
  // The names end in a random part beyond sequence number and process id.
  std::string pid = "_" + std::to_string(getpid()) + "_";
  for (const std::string& n : names) EXPECT_GT(n.size(), n.find(pid) + pid.size() + 5);
  std::fputs("data", a);
  // Closing also deletes the file, so only the second one is left for remove_temp_files.
  close_temp_file(a);
  EXPECT_EQ(dir.files().size(), 1u);
  remove_temp_files();
  EXPECT_TRUE(dir.files().empty());
}

TEST_F(TempFiles, DirectoryChoice) {
  // A separator is appended so that a file name can follow directly.
  EXPECT_EQ(std::string(temp_directory()), dir.path() + "/");
  setenv("TMP", "", 1);  // set but empty: the default, not TMPDIR
  setenv("TMPDIR", "/somewhere", 1);
  reset_temp_directory();
  EXPECT_STREQ(temp_directory(), "/tmp/");
  unsetenv("TMP");
  reset_temp_directory();
  // TMPDIR counts only when TMP is not set at all.
  EXPECT_STREQ(temp_directory(), "/somewhere/");
  unsetenv("TMPDIR");
  reset_temp_directory();
  EXPECT_STREQ(temp_directory(), "/tmp/");
}

TEST_F(TempFiles, TooLongOrUnusableDirectoriesAreCatastrophes) {
  // The environment is changed in the parent and inherited by the child process that runs the
  // failing call.
  setenv("TMP", ("/" + std::string(140, 'd')).c_str(), 1);
  reset_temp_directory();
  EXPECT_EXIT(make_temp_file_name(true), ::testing::ExitedWithCode(4), "name of directory for temporary files is too long.*Compilation terminated\\.");
  setenv("TMP", (dir.path() + "/missing").c_str(), 1);
  reset_temp_directory();
  EXPECT_EXIT(make_temp_file_name(true), ::testing::ExitedWithCode(4),
              "cannot open temporary file.*missing/wendo.*Compilation terminated\\.");
}

TEST(CanonicalNames, Forms) {
  std::string cwd = current_directory();
  struct Case {
    const char* path;
    bool keep_relative;
    std::string expected;
  } cases[] = {
      {"a/./b/../c", false, cwd + "/a/c"},
      {"a/./b/../c", true, "a/c"},
      {"/x//y/./z/", false, "/x/y/z"},
      {"/x/../../y", false, "/y"},
      {"//net/share", false, "/net/share"},
      {"../b", true, "../b"},
      {"a/../../b", true, "../b"},
      {"", true, ""},
  };
  // In "a/../../b" the first ".." cancels "a" and the second has nothing left to cancel, so it
  // stays in a relative result; at the root, as in "/x/../../y", it is dropped.
  for (const Case& c : cases) EXPECT_EQ(canonical_path(c.path, c.keep_relative), c.expected) << c.path;
  // Zero means equal, as with strcmp, despite the name.
  EXPECT_EQ(canonical_names_equal(false, "a/b/../c.h", "a/c.h"), 0);
  EXPECT_NE(canonical_names_equal(false, "A/c.h", "a/c.h"), 0);  // case matters here
  EXPECT_TRUE(is_within_directory("/usr/include", "/usr/include/sys/x.h"));
  EXPECT_TRUE(is_within_directory("/usr/include/", "/usr/include"));
  // The match must end at a path separator, so sharing the leading text "/usr/include" is not
  // enough; the directory itself does count as inside.
  EXPECT_FALSE(is_within_directory("/usr/include", "/usr/include2/x.h"));
  EXPECT_TRUE(is_within_directory("/", "/etc"));
  // A limit of -1 compares the whole names, while 2 looks at "ab" alone.
  EXPECT_EQ(compare_file_names("abc", "abd", -1), 'c' - 'd');
  EXPECT_EQ(compare_file_names("abc", "abd", 2), 0);
}

TEST(CanonicalNames, IncludeNamesMatch) {
  struct Case {
    const char* a;
    const char* b;
    bool bracketed;
    int expected;  // 0: the same file
  } cases[] = {
      {"x.h", "./x.h", false, 0},
      {"sys/x.h", "sys/../sys/x.h", false, 0},
      {"<sys/x.h>", "<sys/./x.h>", true, 0},
      {"\"a/x.h\"", "<a/x.h>", true, 0},
      {"Sys/X.h", "sys/x.h", false, 1},  // file names are case-sensitive
      {"a/x.h", "b/x.h", false, 1},
      {"a/x.h", "a/y.h", false, 1},
  };
  // Names match after "." and ".." are resolved, and with the bracketed flag the delimiters are
  // ignored, so a quoted and an angled spelling of one path are equal.
  for (const Case& c : cases)
    EXPECT_EQ(include_names_match(c.a, c.b, c.bracketed, false), c.expected) << c.a << " " << c.b;
}

TEST(DirectoryLists, IncludeDirectoryStack) {
  init_host_files_early();
  include_dir_stacking = true;
  enter_include_directory("a/", 1);
  enter_include_directory("a/b/", 2);
  EXPECT_STREQ(include_dir_stack.head->name, "a/b/");
  // Leaving removes the "a/b/" entry and stores 3 in the entry that becomes the head again.
  leave_include_directory("a/b/", 3);
  EXPECT_STREQ(include_dir_stack.head->name, "a/");
  EXPECT_EQ(include_dir_stack.head->value, 3);
  include_dir_stacking = false;
  enter_include_directory("c/", 4);  // the head takes the directory
  EXPECT_STREQ(include_dir_stack.head->name, "c/");
  // With stacking off nothing is pushed: the existing head is overwritten and remains the sole
  // entry.
  EXPECT_EQ(include_dir_stack.head->next, nullptr);

  add_option_directory("inc", 5, 6);
  add_current_directory();
  ASSERT_NE(option_dir_list.head, nullptr);
  EXPECT_STREQ(option_dir_list.head->name, "inc");
  EXPECT_EQ(option_dir_list.head->extra, 6);
  // The current directory is appended after the option directories, so it comes last in the list.
  EXPECT_STREQ(option_dir_list.tail->name, cwd_name);
  // Empties the global lists so that later tests do not see these entries.
  init_host_files_early();
}

}  // namespace
