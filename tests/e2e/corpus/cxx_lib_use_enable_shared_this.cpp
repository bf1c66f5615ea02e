// Library use: enable_shared_from_this: callbacks holding strong and weak
// references, bad_weak_ptr, shared_ptr<void> with a deleter.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <memory>
#include <vector>
#include <functional>
#include <string>
#include <map>
// Queues callbacks that refer to a session and shows which of them keep it alive. Scheduling adds
// two callbacks, one with a strong reference and one with a weak one. Once the local pointers are
// gone, the strong callbacks are the sole owners, so erasing one closes its session. Observer
// watches through weak references and so never delays that.
struct Session : std::enable_shared_from_this<Session> {
  std::string id; std::vector<std::function<void()>> pending;
  explicit Session(std::string s) : id(std::move(s)) { printf("open %s\n", id.c_str()); }
  ~Session() { printf("close %s\n", id.c_str()); }
  void schedule(std::vector<std::function<void()>>& q) {
    // Needs a shared_ptr that already owns this object, and joins its count.
    auto self = shared_from_this();
    q.push_back([self] { printf("run %s use>1 %d\n", self->id.c_str(), self.use_count() > 1); });
    std::weak_ptr<Session> weak = self;
    q.push_back([weak] { if (auto s = weak.lock()) printf("weak alive %s\n", s->id.c_str()); else printf("weak gone\n"); });
  }
};
struct Observer { std::map<int, std::weak_ptr<Session>> watch; int alive() const { int n = 0; for (auto& kv : watch) n += !kv.second.expired(); return n; } };
int main() {
  std::vector<std::function<void()>> q;
  Observer ob;
  {
    auto a = std::make_shared<Session>("a"); auto b = std::shared_ptr<Session>(new Session("b"));
    a->schedule(q); b->schedule(q); ob.watch[1] = a; ob.watch[2] = b;
    // The count is 2: the local pointer and the strong callback.
    printf("alive %d use %ld\n", ob.alive(), a.use_count());
  }
  printf("alive %d\n", ob.alive());
  // Runs the weak callback first, while the strong one at index 0 still owns session a.
  q[1](); q[0]();
  // Erasing the strong callback closes a, so the weak one, now at index 0, reports it gone.
  q.erase(q.begin()); q[0]();
  // The queue now holds a weak, b strong, b weak; this removes b's last owner.
  q.erase(q.begin() + 1);
  printf("alive %d\n", ob.alive());
  q.clear();
  printf("alive %d\n", ob.alive());
  // No shared_ptr owns the stack object. Unwinding closes it before the handler prints.
  try { Session s("stack"); s.shared_from_this(); printf("no throw\n"); } catch (std::bad_weak_ptr&) { printf("bad_weak_ptr\n"); }
  // The deleter restores the real type so that the destructor runs.
  std::shared_ptr<void> v(new Session("void"), [](void* p) { delete static_cast<Session*>(p); });
  v.reset();
  return 0;
}
