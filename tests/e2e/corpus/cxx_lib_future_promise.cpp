// values, references, void and strings, waits that time out before the
// value is set, the future errors (set twice, retrieved twice, a broken
// promise, no state) with their category and messages, an exception set;
// a promise kept by a std::thread, one made ready at the thread's exit,
// promises kept by a vector of threads, member function threads, thread identities, detach and join's error.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <future>
#include <thread>
#include <string>
#include <vector>
#include <stdexcept>
#include <chrono>
int square(int x) { return x * x; }
struct Acc { int total; void add(int v) { total += v; } };
void report(const char *what, std::future_errc c) {
  std::error_code e = std::make_error_code(c);
  printf("%s: %s %d [%s]\n", what, e.category().name(), e.value(), e.message().c_str());
}
int main() {
  std::promise<int> p;
  std::future<int> f = p.get_future();
  printf("valid %d\n", (int)f.valid());
  printf("status %d\n", (int)(f.wait_for(std::chrono::milliseconds(2)) == std::future_status::timeout));
  p.set_value(42);
  printf("status %d\n", (int)(f.wait_for(std::chrono::seconds(0)) == std::future_status::ready));
  printf("%d valid %d\n", f.get(), (int)f.valid());
  try { p.set_value(1); } catch (const std::future_error &e) { printf("again: %s %d\n", e.what(), e.code().value()); }
  try { p.get_future(); } catch (const std::future_error &e) { printf("twice: %s\n", e.what()); }
  std::promise<void> pv; std::future<void> fv = pv.get_future(); pv.set_value(); fv.wait(); fv.get(); printf("void ok\n");
  std::promise<int &> pr; int cell = 5; std::future<int &> fr = pr.get_future(); pr.set_value(cell); fr.get() = 9; printf("ref %d\n", cell);
  std::promise<std::string> ps; std::shared_future<std::string> sf = ps.get_future().share(); std::shared_future<std::string> sf2 = sf;
  ps.set_value("shared"); printf("%s %s %d\n", sf.get().c_str(), sf2.get().c_str(), (int)sf.valid());
  try { std::promise<int> q; std::future<int> h = q.get_future(); q.set_exception(std::make_exception_ptr(std::runtime_error("boom"))); h.get(); }
  catch (const std::exception &e) { printf("caught %s\n", e.what()); }
  std::future<int> broken;
  { std::promise<int> dying; broken = dying.get_future(); }
  try { broken.get(); } catch (const std::future_error &e) { printf("%s %d\n", e.what(), (int)(e.code() == std::future_errc::broken_promise)); }
  try { std::future<int> none; none.get(); } catch (const std::future_error &e) { printf("%s %d\n", e.what(), e.code().value()); }
  report("retrieved", std::future_errc::future_already_retrieved);
  report("satisfied", std::future_errc::promise_already_satisfied);
  report("nostate", std::future_errc::no_state);
  report("broken", std::future_errc::broken_promise);
  printf("unknown [%s]\n", std::future_category().message(99).c_str());
  printf("same cat %d\n", (int)(&std::future_category() == &std::make_error_code(std::future_errc::no_state).category()));
  // A promise kept by a thread, and one made ready when the thread exits.
  std::promise<int> tp; std::future<int> tpf = tp.get_future();
  std::thread th([&tp]() { tp.set_value(square(12)); });
  th.join(); printf("thread %d joinable %d\n", tpf.get(), (int)th.joinable());
  std::promise<int> ep; std::future<int> epf = ep.get_future();
  std::thread te([&ep]() { ep.set_value_at_thread_exit(77); });
  te.join(); printf("at exit %d\n", epf.get());
  std::vector<std::future<int> > many; std::vector<std::thread> workers;
  std::vector<std::promise<int> > kept(4);
  for (int i = 1; i <= 4; ++i) { many.push_back(kept[i - 1].get_future()); workers.push_back(std::thread([&kept, i]() { kept[i - 1].set_value(square(i)); })); }
  int sum = 0; for (size_t i = 0; i < workers.size(); ++i) workers[i].join(); for (size_t i = 0; i < many.size(); ++i) sum += many[i].get();
  printf("sum %d\n", sum);
  Acc acc = {0}; std::thread ta(&Acc::add, &acc, 5); ta.join(); printf("acc %d\n", acc.total);
  std::thread::id main_id = std::this_thread::get_id(), seen; std::thread tid([&seen]() { seen = std::this_thread::get_id(); }); tid.join();
  printf("ids %d %d\n", (int)(seen != main_id), (int)(seen != std::thread::id()));
  std::thread det([]() {}); det.detach(); printf("detached %d\n", (int)det.joinable());
  try { det.join(); } catch (const std::system_error &e) { printf("join: %d\n", (int)(e.code() == std::errc::invalid_argument)); }
  return 0;
}
