// CXX_LIBRARY
// Containers over the class that holds them, named while it is incomplete:
// an expression tree over std::list<Expr>, a directory tree over
// std::map<std::string, Dir> with sizes, and a document keeping its pages
// behind std::unique_ptr in a std::vector over a class defined later.
#include <stdio.h>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Builds three small structures and prints a result from each. Expression nodes are assembled
// bottom-up by value, then folded by a recursive walk. Slash-separated paths grow a directory
// tree, whose sizes are summed on the way back up from the leaves. Page texts sit behind owning
// pointers, and their words are counted afresh on each request.
struct Expr {
  char op;  // '+', '*' or 'n'
  int value;
  std::list<Expr> args;
};
Expr num(int v) {
  Expr e;
  e.op = 'n';
  e.value = v;
  return e;
}
Expr apply(char op, const Expr& a, const Expr& b, const Expr& c) {
  Expr e;
  e.op = op;
  e.value = 0;
  e.args.push_back(a);
  e.args.push_back(b);
  // The third operand goes in front, so the children are visited as c, a, b.
  e.args.push_front(c);
  return e;
}
long eval(const Expr& e) {
  if (e.op == 'n') return e.value;
  // Start from the operator's identity: main's tree gives -1 + 4 + 2*3*5 = 33.
  long r = e.op == '*' ? 1 : 0;
  for (std::list<Expr>::const_iterator i = e.args.begin(); i != e.args.end(); ++i)
    r = e.op == '*' ? r * eval(*i) : r + eval(*i);
  return r;
}

struct Dir {
  long bytes;
  std::map<std::string, Dir> sub;
  Dir() : bytes(0) {}
};
void put(Dir& root, const std::string& path, long bytes) {
  Dir* at = &root;
  std::string::size_type from = 0;
  for (;;) {
    std::string::size_type slash = path.find('/', from);
    // operator[] creates a missing directory, and the last component runs to the end of the path.
    // Map nodes stay put, so the pointer remains valid.
    at = &at->sub[path.substr(from, slash == std::string::npos ? std::string::npos : slash - from)];
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  at->bytes += bytes;
}
long total(const Dir& d, const std::string& name, int depth) {
  long t = d.bytes;
  for (std::map<std::string, Dir>::const_iterator i = d.sub.begin(); i != d.sub.end(); ++i)
    t += total(i->second, i->first, depth + 1);
  // Printing after the recursion puts a directory below its contents; the root, at depth 0, only
  // returns its sum, 1597 here.
  if (depth > 0) printf("%*s%s %ld\n", depth * 2, "", name.c_str(), t);
  return t;
}

struct Page;
class Document {
 public:
  Document();
  ~Document();
  void add(const char* text);
  int words() const;
  size_t pages() const { return pages_.size(); }

 private:
  std::vector<std::unique_ptr<Page>> pages_;
};
struct Page {
  std::string text;
  int words() const {
    int n = 0;
    bool in = false;
    for (size_t i = 0; i < text.size(); ++i) {
      bool letter = text[i] != ' ';
      // Count only the step from space to non-space, so "  four  five " has 2 words.
      if (letter && !in) ++n;
      in = letter;
    }
    return n;
  }
};
Document::Document() {}
// Defined after Page is complete, because destroying the pointers deletes Page objects.
Document::~Document() {}
void Document::add(const char* text) {
  pages_.push_back(std::unique_ptr<Page>(new Page));
  pages_.back()->text = text;
}
int Document::words() const {
  int n = 0;
  for (size_t i = 0; i < pages_.size(); ++i) n += pages_[i]->words();
  return n;
}

int main() {
  Expr e = apply('+', num(4), apply('*', num(2), num(3), num(5)), num(-1));
  printf("expr %ld (%d args)\n", eval(e), (int)e.args.size());
  Dir root;
  put(root, "usr/lib/libc.so", 1200);
  put(root, "usr/lib/libm.so", 300);
  put(root, "usr/bin/sh", 90);
  put(root, "home/a/notes", 7);
  printf("total %ld\n", total(root, "", 0));
  Document doc;
  doc.add("one two three");
  doc.add("  four  five ");
  doc.add("");
  printf("document %d pages %d words\n", (int)doc.pages(), doc.words());
  return 0;
}
