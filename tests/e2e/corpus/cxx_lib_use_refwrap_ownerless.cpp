// Library use: reference_wrapper in vectors and maps, ref and cref with bind,
// owner_less sets of weak_ptr, mem_fn of data members.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
#include <functional>
#include <algorithm>
#include <memory>
#include <set>
#include <map>
#include <string>
// Shows which wrappers and bindings reach the original object and which hold a copy. people owns
// the records, while byage and idx only refer into it, so edits through them show up in the
// vector. Growing people would leave those references dangling. Ages and x keep their changes, so
// later prints depend on earlier lines.
struct Person { std::string name; int age; };
int main() {
  std::vector<Person> people{{"ann", 31}, {"bob", 25}, {"cy", 40}, {"di", 25}};
  std::vector<std::reference_wrapper<Person>> byage(people.begin(), people.end());
  // Only the references are reordered; stability keeps bob before di at age 25.
  std::stable_sort(byage.begin(), byage.end(), [](const Person& a, const Person& b) { return a.age < b.age; });
  for (Person& p : byage) printf("%s ", p.name.c_str()); printf("\n");
  byage[0].get().age = 99; printf("%d\n", people[1].age);
  int x = 1, y = 2; auto rx = std::ref(x); rx.get() = 10; std::vector<std::reference_wrapper<int>> ri{x, y};
  // Writing through the wrappers turns x from 10 into 30 and y from 2 into 6.
  for (int& r : ri) r *= 3; printf("%d %d\n", x, y);
  auto add = [](int& a, int b) { a += b; }; auto bound = std::bind(add, std::ref(x), std::placeholders::_1); bound(5); printf("%d\n", x);
  // bind stores a copy of x, so the call changes that copy and x still prints 35.
  auto bc = std::bind(add, x, std::placeholders::_1); bc(5); printf("%d\n", x);
  std::shared_ptr<int> a = std::make_shared<int>(1), b = std::make_shared<int>(2);
  // Ordering is by control block, so the second a is a duplicate and expiry does not disturb the
  // set.
  std::set<std::weak_ptr<int>, std::owner_less<std::weak_ptr<int>>> ws{a, b, a};
  printf("%u\n", (unsigned)ws.size());
  b.reset(); int expired = 0; for (auto& w : ws) expired += w.expired(); printf("expired %d\n", expired);
  auto getage = std::mem_fn(&Person::age); int tot = 0; for (auto& p : people) tot += getage(p); printf("%d\n", tot);
  std::vector<int> nums{5, 3, 8}; std::sort(nums.begin(), nums.end(), std::bind(std::greater<int>(), std::placeholders::_1, std::placeholders::_2)); printf("%d\n", nums[0]);
  // reference_wrapper has no default constructor, which rules out operator[]; hence emplace and
  // at.
  std::map<std::string, std::reference_wrapper<Person>> idx; for (auto& p : people) idx.emplace(p.name, std::ref(p));
  idx.at("cy").get().age++; printf("%d\n", people[2].age);
  std::function<int(const Person&)> f = &Person::age; printf("%d\n", f(people[0]));
  std::cref(people[0]).get(); printf("%d\n", std::cref(x).get());
  return 0;
}
