// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// A sieve and a small file table over less common library parts:
// std::vector<bool> (flip, count, bit references, resize, comparison),
// std::unique_ptr with a custom deleter and the array form, a recursive
// std::function, std::reference_wrapper in a vector sorted in place of the
// objects, std::ref/std::cref through std::bind and algorithms, std::mem_fn
// on data and function members, std::next/std::prev/std::advance on list
// iterators, std::min/std::max over initializer lists with comparators,
// std::swap_ranges, vector reserve/shrink_to_fit/insert of a range, deque
// erase from the middle, and std::map::at throwing std::out_of_range.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

static int closed;

struct File {
  std::string name;
  int size;
  int grow(int by) { return size += by; }
  bool big() const { return size > 100; }
};

struct Closer {
  void operator()(File* f) const {
    std::printf("close %s\n", f->name.c_str());
    ++closed;
    delete f;
  }
};

int main() {
  std::vector<bool> prime(60, true);
  prime[0] = prime[1] = false;
  for (std::size_t i = 2; i * i < prime.size(); ++i)
    if (prime[i])
      for (std::size_t j = i * i; j < prime.size(); j += i) prime[j] = false;
  std::printf("primes below 60: %d:", int(std::count(prime.begin(), prime.end(), true)));
  for (std::size_t i = 0; i < prime.size(); ++i)
    if (prime[i]) std::printf(" %u", unsigned(i));
  std::printf("\n");
  std::vector<bool> comp = prime;
  comp.flip();
  std::vector<bool>::reference r = comp[4];
  r.flip();
  std::vector<bool>::swap(comp[5], comp[6]);
  comp.resize(64, true);
  std::printf("comp %d %d %d %d count %d eq %d less %d\n", int(comp[4]), int(comp[5]), int(comp[6]), int(comp[63]),
              int(std::count(comp.begin(), comp.end(), true)), comp == prime, prime < comp);

  {
    std::unique_ptr<File, Closer> log(new File{"log.txt", 10});
    std::unique_ptr<File, Closer> data(new File{"data.bin", 500});
    log->grow(5);
    std::unique_ptr<File, Closer> moved = std::move(data);
    std::printf("data null %d moved %s\n", data.get() == nullptr, moved->name.c_str());
    File* raw = log.release();
    log.reset(new File{"new.log", 1});
    delete raw;
    std::unique_ptr<int[]> buf(new int[6]);
    for (int i = 0; i < 6; ++i) buf[i] = i * 7;
    std::printf("buf %d %d\n", buf[2], buf[5]);
  }
  std::printf("closed %d\n", closed);

  std::function<long long(int)> fact = [&fact](int n) -> long long { return n <= 1 ? 1 : n * fact(n - 1); };
  std::function<int(int, int)> gcd = [&gcd](int a, int b) { return b == 0 ? a : gcd(b, a % b); };
  std::printf("fact 15 %lld gcd %d\n", fact(15), gcd(1071, 462));

  std::vector<File> files = {{"a", 300}, {"b", 20}, {"c", 150}, {"d", 5}, {"e", 90}};
  std::vector<std::reference_wrapper<File>> bySize(files.begin(), files.end());
  std::sort(bySize.begin(), bySize.end(), [](const File& x, const File& y) { return x.size < y.size; });
  for (File& f : bySize) std::printf("%s:%d ", f.name.c_str(), f.size);
  std::printf("| original first %s\n", files[0].name.c_str());
  bySize.front().get().size = 1000;
  std::printf("through ref %d\n", files[3].size);
  auto grow = std::mem_fn(&File::grow);
  auto sizeOf = std::mem_fn(&File::size);
  grow(files[1], 80);
  std::printf("grown %d size %d big %d\n", files[1].size, sizeOf(files[2]),
              int(std::count_if(files.begin(), files.end(), std::mem_fn(&File::big))));
  int total = 0;
  auto addTo = [](int& acc, const File& f) { acc += f.size; };
  std::for_each(files.begin(), files.end(), std::bind(addTo, std::ref(total), std::placeholders::_1));
  std::printf("total %d\n", total);
  int counter = 0;
  auto bump = std::bind([](int& c, int by) { c += by; }, std::ref(counter), std::placeholders::_1);
  bump(3);
  bump(4);
  const std::string& label = files[2].name;
  auto show = std::bind([](const std::string& s, int n) { return s + std::to_string(n); }, std::cref(label), std::placeholders::_1);
  std::printf("counter %d show %s\n", counter, show(counter).c_str());

  std::list<int> l(10);
  std::iota(l.begin(), l.end(), 1);
  auto it = std::next(l.begin(), 3);
  auto back = std::prev(l.end(), 2);
  std::advance(it, 2);
  std::printf("next %d prev %d dist %d\n", *it, *back, int(std::distance(it, back)));
  std::printf("min %d max %s minlen %s\n", std::min({5, 3, 9, -2, 7}),
              std::max({std::string("pear"), std::string("apple"), std::string("zucchini")}).c_str(),
              std::min({std::string("pear"), std::string("fig"), std::string("banana")},
                       [](const std::string& a, const std::string& b) { return a.size() < b.size(); }).c_str());

  std::vector<int> v = {1, 2, 3, 4, 5, 6};
  std::vector<int> w = {10, 20, 30, 40};
  std::swap_ranges(v.begin(), v.begin() + 3, w.begin());
  v.reserve(100);
  std::printf("cap>=100 %d ", v.capacity() >= 100);
  v.insert(v.begin() + 2, w.begin(), w.end());
  v.shrink_to_fit();
  std::printf("size %u cap>=size %d:", unsigned(v.size()), v.capacity() >= v.size());
  for (int x : v) std::printf(" %d", x);
  std::printf("\n");
  std::deque<int> dq(v.begin(), v.end());
  dq.erase(dq.begin() + 3, dq.begin() + 6);
  dq.insert(dq.begin() + 1, 2, -1);
  for (int x : dq) std::printf("%d ", x);
  std::printf("\n");

  std::map<std::string, int> ports = {{"http", 80}, {"ssh", 22}};
  for (const char* name : {"ssh", "smtp", "http"}) {
    try {
      std::printf("%s=%d\n", name, ports.at(name));
    } catch (const std::out_of_range&) {
      std::printf("%s unknown\n", name);
    }
  }
  return closed == 2 ? 0 : 1;
}
