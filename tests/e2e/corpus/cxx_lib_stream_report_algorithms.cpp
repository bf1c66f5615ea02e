// CXX_LIBRARY
// EXCEPTIONS
// Streams and algorithms as a report tool uses them: records read back by a
// user operator>>, tellg/seekg/peek/unget/read on a string stream, format
// flags saved and restored, std::put_time and std::get_time, ratios,
// std::unordered_multimap buckets, the set, heap, permutation and copy
// algorithms, reference wrappers, raw aligned storage and allocator_traits.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>
#include <unordered_map>
#include <algorithm>
#include <numeric>
#include <functional>
#include <iterator>
#include <type_traits>
#include <iomanip>
#include <ctime>
#include <ratio>
#include <chrono>
#include <memory>
#include <new>
#include <list>
#include <set>

// Exercises streams and algorithms in sequence, printing each result as it goes. Records parsed
// from a string stream are kept in a vector and later modified through sorted references; in
// between come stream positioning, format flags, time conversion and ratios, then hash buckets and
// the sorted-range, heap and copying algorithms. The last part builds objects in raw memory, with
// a live-object counter showing that constructions and destructions balance. Format state set on
// std::cout carries over from one step to the next, so the order of the printing steps matters.
struct Rec { int id; std::string name; double score; };
std::ostream& operator<<(std::ostream& os, const Rec& r) { return os << r.id << ":" << r.name << ":" << r.score; }
// Whitespace must follow the name, because a string extraction runs up to the next blank: "12 ,
// alpha 3.5" gives 12, alpha and 3.5. The form written by operator<< does not read back, as
// "alpha:3.5" would all go into the name.
std::istream& operator>>(std::istream& is, Rec& r) { char c1, c2; return is >> r.id >> c1 >> r.name >> r.score; (void)c2; }

template <typename T, size_t N> class InlineVec {
  // Raw bytes with the size and alignment of T, so no T exists until emplace builds one. Slots
  // below n hold live objects and the rest hold none.
  typename std::aligned_storage<sizeof(T), std::alignment_of<T>::value>::type buf[N]; size_t n = 0;
public:
  // Destroys only the constructed slots, last one first.
  ~InlineVec() { while (n) reinterpret_cast<T*>(&buf[--n])->~T(); }
  // The capacity check comes before construction, and n rises only after the constructor returns.
  // If T's constructor throws, the slot stays uncounted and the destructor will not touch it.
  template <typename... A> void emplace(A&&... a) { if (n == N) throw std::length_error("full"); new (&buf[n]) T(std::forward<A>(a)...); ++n; }
  // No range check: i must be below size(), or the slot holds no live object.
  T& operator[](size_t i) { return *reinterpret_cast<T*>(&buf[i]); }
  size_t size() const { return n; }
};
// The count balances because emplace builds objects in place through this constructor, so no
// implicit copy, which would skip the increment, is involved.
struct Noisy { static int alive; std::string s; explicit Noisy(std::string x) : s(std::move(x)) { ++alive; } ~Noisy() { --alive; } };
int Noisy::alive = 0;

int main() {
  std::stringstream ss;
  ss << "12 , alpha 3.5\n7 , beta -1\n";
  // The third extraction hits the end of input and fails, which ends the loop with two records.
  Rec r; std::vector<Rec> recs; while (ss >> r) recs.push_back(r);
  for (auto& x : recs) std::cout << x << " "; std::cout << recs.size() << "\n";
  std::istringstream in("hello world 42 rest");
  // tellg gives 5, just after "hello". Seeking back there rereads the blank that >> had skipped;
  // peek shows 'w' without consuming it, and unget returns to position 5.
  std::string w; in >> w; std::streampos pos = in.tellg(); in >> w; in.seekg(pos); char ch = (char)in.get(); int pk = in.peek(); in.unget();
  std::cout << w << " pos " << pos << " ch[" << ch << "] peek " << (char)pk;
  // Unformatted read keeps the blank and takes " worl". The sixth byte of buf stays zero and
  // terminates the text.
  char buf[6] = {0}; in.read(buf, 5); std::cout << " read[" << buf << "] gcount " << in.gcount();
  // The next character is the 'd' left over from "world", so the integer extraction fails and
  // stores 0. With failbit set, getline extracts nothing and restline stays empty.
  int n; in >> n; std::string restline; std::getline(in, restline); std::cout << " n " << n << " rest[" << restline << "] eof " << in.eof() << "\n";
  // The failed extraction sets bv to 0 but consumes nothing, so after clear() the whole "x12" can
  // be read as a string.
  std::istringstream bad("x12"); int bv = 5; bad >> bv; std::cout << "fail " << bad.fail() << " bv " << bv; bad.clear(); std::string bs; bad >> bs; std::cout << " then " << bs << "\n";
  std::ios::fmtflags old = std::cout.flags();
  std::cout << std::hex << std::uppercase << std::setfill('0') << std::setw(8) << 0xbeef << " " << std::showpos << std::dec << 5 << " " << std::noshowpos << std::left << std::setw(6) << std::setfill('*') << 42 << "|";
  // flags() restores only the format flags; the fill character is separate state and has to be
  // reset by hand. Internal alignment pads between sign and digits, giving "-   12".
  std::cout.flags(old); std::cout << std::setfill(' ') << std::setw(5) << 7 << " " << 255 << " " << std::showpoint << 3.0 << std::noshowpoint << " " << std::internal << std::setw(6) << -12 << "\n";
  // Without a float format, precision counts significant digits: 1234.5678 prints as 1.23e+03.
  // With fixed it counts decimals. The precision of 3 stays in force for the later output.
  std::cout << std::setprecision(3) << 1234.5678 << " " << 0.000123456 << " " << std::fixed << 1e10 << " " << std::defaultfloat << 1e-5 << " " << std::hexfloat << 1.0 << std::defaultfloat << "\n";
  // tm_year counts from 1900 and tm_mon from 0, so this is 29 February 2024.
  std::tm tm = {}; tm.tm_year = 124; tm.tm_mon = 1; tm.tm_mday = 29; tm.tm_hour = 13; tm.tm_min = 5; tm.tm_sec = 9;
  std::cout << std::put_time(&tm, "%Y-%m-%d %H:%M:%S") << "\n";
  std::istringstream ts("2023-07-04 08:30"); std::tm t2 = {}; ts >> std::get_time(&t2, "%Y-%m-%d %H:%M"); std::cout << "got " << t2.tm_year + 1900 << " " << t2.tm_mon + 1 << " " << t2.tm_mday << " " << t2.tm_hour << ":" << t2.tm_min << " fail " << ts.fail() << "\n";
  std::wstringstream wss; wss << L"w" << 12 << L' ' << std::to_wstring(3.25); std::wstring ws = wss.str(); std::cout << ws.size() << " " << (char)ws[0] << " " << std::stof("1.5e2") << " " << std::stold("2.25") << "\n";
  typedef std::ratio_add<std::ratio<1, 3>, std::ratio<1, 6>> half; std::cout << half::num << "/" << half::den << " " << std::ratio_less<std::milli, std::centi>::value << "\n";
  auto t0 = std::chrono::steady_clock::now(); auto t1 = std::chrono::steady_clock::now(); std::cout << "monotonic " << (t1 >= t0) << "\n";

  std::unordered_multimap<std::string, int> umm; const char* keys[] = {"a", "b", "a", "c", "a", "b"}; int v = 0;
  for (auto k : keys) umm.emplace(k, v++);
  auto rg = umm.equal_range("a"); std::vector<int> av; for (auto i = rg.first; i != rg.second; ++i) av.push_back(i->second); std::sort(av.begin(), av.end());
  // Sorting av makes the printed values 024 independent of bucket order. After rehash(64), six
  // elements in at least 64 buckets keep the load factor below 1.
  std::cout << umm.count("a") << umm.count("b") << umm.count("z") << " "; for (int x : av) std::cout << x; umm.rehash(64); std::cout << " buckets>=64 " << (umm.bucket_count() >= 64) << " lf " << (umm.load_factor() < 1) << "\n";
  // Bucket sizes must add up to the element count, 6.
  size_t inb = 0; for (size_t b = 0; b < umm.bucket_count(); ++b) inb += umm.bucket_size(b); std::cout << "inb " << inb << "\n";

  // Both inputs must be sorted for the set operations and the merge below.
  std::vector<int> x{1, 2, 3, 4, 5, 6, 7, 8}, y{2, 4, 6, 8, 10};
  std::vector<int> is, un, df, sd;
  std::set_intersection(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(is));
  std::set_union(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(un));
  std::set_difference(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(df));
  std::set_symmetric_difference(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(sd));
  auto pr = [](const char* n, const std::vector<int>& v) { std::cout << n; for (int e : v) std::cout << " " << e; std::cout << ";"; };
  pr("i", is); pr("u", un); pr("d", df); pr("s", sd); std::cout << " incl " << std::includes(x.begin(), x.end(), is.begin(), is.end()) << "\n";
  std::vector<int> h{5, 1, 9, 3, 7, 2}; std::make_heap(h.begin(), h.end()); h.push_back(8); std::push_heap(h.begin(), h.end()); std::cout << "top " << h.front();
  // pop_heap only moves the maximum to the back, so pop_back is needed to remove it. sort_heap
  // leaves ascending order, which is no longer a max-heap, and is_heap reports 0.
  std::pop_heap(h.begin(), h.end()); h.pop_back(); std::sort_heap(h.begin(), h.end()); pr(" heap", h); std::cout << " isheap " << std::is_heap(h.begin(), h.end()) << "\n";
  // Starting from sorted order visits all 3! = 6 arrangements; the call that wraps back to 1 2 3
  // returns false and ends the loop.
  std::vector<int> pm{1, 2, 3}; int cnt = 0; do { ++cnt; } while (std::next_permutation(pm.begin(), pm.end())); std::cout << "perms " << cnt;
  std::vector<int> rot{1, 2, 3, 4, 5}; std::rotate(rot.begin(), rot.begin() + 2, rot.end()); pr(" rot", rot);
  std::cout << " isperm " << std::is_permutation(rot.begin(), rot.end(), x.begin()) << "\n";
  std::vector<int> mg(x.size() + y.size()); std::merge(x.begin(), x.end(), y.begin(), y.end(), mg.begin()); pr("merge", mg);
  std::vector<int> ip{1, 4, 7, 2, 3, 9}; std::inplace_merge(ip.begin(), ip.begin() + 3, ip.end()); pr(" inplace", ip); std::cout << "\n";
  std::string hay = "abracadabra"; std::string nee = "cad"; auto f = std::search(hay.begin(), hay.end(), nee.begin(), nee.end()); std::cout << "search " << (f - hay.begin());
  auto mm = std::mismatch(x.begin(), x.begin() + 3, y.begin()); std::cout << " mismatch " << *mm.first << "/" << *mm.second << " eq " << std::equal(is.begin(), is.end(), y.begin());
  std::cout << " all " << std::all_of(y.begin(), y.end(), [](int e) { return e % 2 == 0; }) << " none " << std::none_of(x.begin(), x.end(), [](int e) { return e > 8; }) << " any " << std::any_of(x.begin(), x.end(), [](int e) { return e == 5; }) << "\n";
  std::vector<int> gen; int seed = 1; std::generate_n(std::back_inserter(gen), 6, [&seed] { return seed *= 3; });
  std::vector<int> rc; std::replace_copy_if(gen.begin(), gen.end(), std::back_inserter(rc), [](int e) { return e > 100; }, -1);
  std::vector<int> rm; std::remove_copy(rc.begin(), rc.end(), std::back_inserter(rm), -1);
  std::vector<int> dup{1, 1, 2, 2, 2, 3, 1}; std::vector<int> uq; std::unique_copy(dup.begin(), dup.end(), std::back_inserter(uq));
  pr("gen", gen); pr(" rc", rc); pr(" rm", rm); pr(" uq", uq); std::cout << "\n";
  // Source and destination overlap, so copying runs from the back; a forward copy would overwrite
  // 3, 4 and 5 before reading them. The result is 1 2 1 2 3 4 5.
  std::vector<int> cb{1, 2, 3, 4, 5, 0, 0}; std::copy_backward(cb.begin(), cb.begin() + 5, cb.end()); pr("cb", cb);
  std::vector<std::string> mb{"a", "b", "c", "", ""}; std::move_backward(mb.begin(), mb.begin() + 3, mb.end()); std::cout << " mb"; for (auto& s : mb) std::cout << "[" << s << "]";
  std::vector<int> pp{2, 4, 6, 1, 3}; auto ppt = std::partition_point(pp.begin(), pp.end(), [](int e) { return e % 2 == 0; }); std::cout << " pp " << (ppt - pp.begin());
  auto su = std::is_sorted_until(pp.begin(), pp.end()); std::cout << " su " << (su - pp.begin());
  auto mmx = std::minmax_element(pp.begin(), pp.end()); auto mml = std::minmax({5, 3, 9, 1}); std::cout << " mm " << *mmx.first << *mmx.second << mml.first << mml.second << "\n";
  std::vector<int> fl(3); std::fill_n(fl.begin(), 2, 9); int a1[3] = {1, 2, 3}, a2[3] = {4, 5, 6}; std::swap(a1, a2); pr("fl", fl); std::cout << " sw " << a1[0] << a2[2] << "\n";
  // Sorts references only: recs keeps its order, and refs[0] refers to recs[1], whose score -1 is
  // lowest. The write below therefore shows up in recs.
  std::vector<std::reference_wrapper<Rec>> refs(recs.begin(), recs.end()); std::sort(refs.begin(), refs.end(), [](const Rec& a, const Rec& b) { return a.score < b.score; });
  refs[0].get().score = 100; std::cout << "refs " << refs[0].get().name << " " << recs[1].score << "\n";
  {
    InlineVec<Noisy, 3> iv; iv.emplace("one"); iv.emplace(std::string(40, 'z')); std::cout << "inline " << iv.size() << " " << iv[1].s.size() << " alive " << Noisy::alive;
    // "three" fills the last slot and "four" throws before anything is built, so three objects are
    // alive here and none after the block.
    try { iv.emplace("three"); iv.emplace("four"); } catch (const std::length_error& e) { std::cout << " " << e.what() << " alive " << Noisy::alive; }
  }
  std::cout << " after " << Noisy::alive << "\n";
  // Room for two records but only the first is constructed, so only that one is destroyed.
  // deallocate must get the same count as allocate.
  std::allocator<Rec> al; typedef std::allocator_traits<std::allocator<Rec>> AT; Rec* pr2 = AT::allocate(al, 2); AT::construct(al, pr2, Rec{1, "alloc", 2.5}); std::cout << *pr2 << "\n"; AT::destroy(al, pr2); AT::deallocate(al, pr2, 2);
  return 0;
}
