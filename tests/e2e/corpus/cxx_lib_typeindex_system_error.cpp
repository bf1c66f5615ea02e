// CXX_LIBRARY
// std::type_index as a key of ordered and hashed containers (the order of
// type_info::before: by mangled name), std::error_code and error_condition
// of the generic and system categories (names, messages, default
// conditions, comparisons across categories), std::system_error's what()
// and a handler catching it by its base classes.
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <cstdio>
#include <map>
#include <string>
#include <system_error>
#include <typeindex>
#include <unordered_map>

// Outside the unnamed namespace: the order of types local to a unit is
// their objects' addresses.
struct Shape { virtual ~Shape() {} };
struct Circle : Shape {};
struct Square : Shape {};

namespace {

void show(const char *label, const std::error_code &code) {
  std::error_condition condition = code.default_error_condition();
  std::printf("%s: %d %s \"%s\" -> %d %s%s\n", label, code.value(), code.category().name(),
              code.message().c_str(), condition.value(), condition.category().name(), code ? "" : " (clear)");
}
}  // namespace

int main() {
  std::map<std::type_index, std::string> names;
  names[typeid(int)] = "int";
  names[typeid(double)] = "double";
  names[typeid(char)] = "char";
  names[typeid(Circle)] = "Circle";
  names[typeid(Square)] = "Square";
  names[typeid(Shape *)] = "Shape*";
  for (const auto &entry : names) std::printf("%s (%s)\n", entry.second.c_str(), entry.first.name());
  Shape *shapes[] = {new Circle, new Square, new Circle};
  std::unordered_map<std::type_index, int> counts;
  for (Shape *s : shapes) ++counts[typeid(*s)];
  std::printf("circles %d squares %d shapes %d\n", counts[typeid(Circle)], counts[typeid(Square)],
              (int)counts.count(typeid(Shape)));
  std::printf("before %d %d %d\n", typeid(int).before(typeid(long)), typeid(long).before(typeid(int)),
              typeid(Circle).before(typeid(Circle)));
  for (Shape *s : shapes) delete s;

  show("generic", std::make_error_code(std::errc::invalid_argument));
  show("system", std::error_code(2, std::system_category()));
  show("system unnamed", std::error_code(41, std::system_category()));
  show("cleared", std::error_code());
  show("generic unknown", std::error_code(9999, std::generic_category()));
  std::error_code busy(16, std::system_category());
  std::printf("busy==errc %d, ==errc::io_error %d, generic==system %d\n",
              busy == std::errc::device_or_resource_busy, busy == std::errc::io_error,
              std::generic_category() == std::system_category());
  std::error_condition cond = std::errc::permission_denied;
  std::printf("condition %d %s \"%s\" equivalent %d\n", cond.value(), cond.category().name(),
              cond.message().c_str(), std::error_code(13, std::system_category()) == cond);
  try {
    throw std::system_error(std::make_error_code(std::errc::no_such_file_or_directory), "opening data");
  } catch (const std::runtime_error &e) {
    std::printf("runtime_error: %s\n", e.what());
  }
  try {
    throw std::system_error(28, std::system_category());
  } catch (const std::system_error &e) {
    std::printf("system_error: %s [%d %s]\n", e.what(), e.code().value(), e.code().category().name());
  }
  try {
    throw std::system_error(std::error_code(), "fine");
  } catch (const std::exception &e) {
    std::printf("exception: %s\n", e.what());
  }
  return 0;
}
