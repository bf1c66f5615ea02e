// CXX_LIBRARY
// EXCEPTIONS
// A small drawing program: shapes with virtual functions under two
// interfaces (multiple inheritance), owned by unique_ptr in a vector,
// sorted and grouped with lambdas, a registry of factories in a map of
// std::function, and errors reported by exceptions.
#include <stdio.h>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct Printable {
  virtual ~Printable() {}
  virtual std::string describe() const = 0;
};

struct Measurable {
  virtual ~Measurable() {}
  virtual double area() const = 0;
  virtual double perimeter() const = 0;
};

class Shape : public Printable, public Measurable {
 public:
  explicit Shape(std::string name) : name_(std::move(name)), id_(++counter) {}
  virtual ~Shape() { ++destroyed; }
  const std::string& name() const { return name_; }
  int id() const { return id_; }
  std::string describe() const override {
    char buf[96];
    snprintf(buf, sizeof buf, "%s#%d area=%.3f perim=%.3f", name_.c_str(), id_, area(), perimeter());
    return buf;
  }
  static int counter, destroyed;

 private:
  std::string name_;
  int id_;
};
int Shape::counter = 0;
int Shape::destroyed = 0;

class Circle : public Shape {
 public:
  explicit Circle(double r) : Shape("circle"), r_(r) {
    if (r <= 0) throw std::invalid_argument("circle radius must be positive");
  }
  double area() const override { return 3.14159265358979 * r_ * r_; }
  double perimeter() const override { return 2 * 3.14159265358979 * r_; }

 private:
  double r_;
};

class Rect : public Shape {
 public:
  Rect(double w, double h) : Shape("rect"), w_(w), h_(h) {}
  double area() const override { return w_ * h_; }
  double perimeter() const override { return 2 * (w_ + h_); }

 protected:
  Rect(const char* n, double w, double h) : Shape(n), w_(w), h_(h) {}
  double w_, h_;
};

class Square : public Rect {
 public:
  explicit Square(double s) : Rect("square", s, s) {}
  std::string describe() const override { return "[" + Rect::describe() + "]"; }
};

class Triangle : public Shape {
 public:
  Triangle(double a, double b, double c) : Shape("triangle"), a_(a), b_(b), c_(c) {
    if (a + b <= c || a + c <= b || b + c <= a) throw std::domain_error("not a triangle");
  }
  double perimeter() const override { return a_ + b_ + c_; }
  double area() const override {
    double s = perimeter() / 2, x = s * (s - a_) * (s - b_) * (s - c_);
    // Newton's square root, so the output does not rest on the library's.
    double r = x > 1 ? x : 1;
    for (int i = 0; i < 60; ++i) r = 0.5 * (r + x / r);
    return r;
  }

 private:
  double a_, b_, c_;
};

using Factory = std::function<std::unique_ptr<Shape>(const std::vector<double>&)>;

std::map<std::string, Factory>& registry() {
  static std::map<std::string, Factory> r;
  return r;
}

std::unique_ptr<Shape> make(const std::string& kind, const std::vector<double>& args) {
  auto it = registry().find(kind);
  if (it == registry().end()) throw std::runtime_error("unknown shape '" + kind + "'");
  return it->second(args);
}

double total(const std::vector<const Measurable*>& items, double (Measurable::*what)() const) {
  double sum = 0;
  for (const Measurable* m : items) sum += (m->*what)();
  return sum;
}

int main() {
  registry()["circle"] = [](const std::vector<double>& a) { return std::unique_ptr<Shape>(new Circle(a.at(0))); };
  registry()["rect"] = [](const std::vector<double>& a) { return std::unique_ptr<Shape>(new Rect(a.at(0), a.at(1))); };
  registry()["square"] = [](const std::vector<double>& a) { return std::unique_ptr<Shape>(new Square(a.at(0))); };
  registry()["triangle"] = [](const std::vector<double>& a) {
    return std::unique_ptr<Shape>(new Triangle(a.at(0), a.at(1), a.at(2)));
  };

  struct Order {
    const char* kind;
    std::vector<double> args;
  };
  std::vector<Order> orders = {{"circle", {1.5}},     {"rect", {2, 3}},       {"square", {2.5}},
                               {"triangle", {3, 4, 5}}, {"hexagon", {1}},      {"circle", {-1}},
                               {"triangle", {1, 1, 5}}, {"rect", {4}},         {"square", {0.5}},
                               {"circle", {0.25}}};
  std::vector<std::unique_ptr<Shape>> shapes;
  for (const Order& o : orders) {
    try {
      shapes.push_back(make(o.kind, o.args));
    } catch (const std::invalid_argument& e) {
      printf("invalid: %s\n", e.what());
    } catch (const std::out_of_range&) {
      printf("too few arguments for %s\n", o.kind);
    } catch (const std::exception& e) {
      printf("error: %s\n", e.what());
    }
  }
  printf("made %zu shapes, %d constructed, %d destroyed\n", shapes.size(), Shape::counter, Shape::destroyed);

  std::sort(shapes.begin(), shapes.end(),
            [](const std::unique_ptr<Shape>& a, const std::unique_ptr<Shape>& b) { return a->area() < b->area(); });
  for (const auto& s : shapes) printf("%s\n", s->describe().c_str());

  std::vector<const Measurable*> measured;
  std::vector<const Printable*> printed;
  for (const auto& s : shapes) {
    measured.push_back(s.get());
    printed.push_back(s.get());
  }
  printf("total area %.4f perimeter %.4f\n", total(measured, &Measurable::area), total(measured, &Measurable::perimeter));
  // The Printable and Measurable parts sit at different offsets of one object.
  for (size_t i = 0; i < shapes.size(); ++i) {
    const Shape* back = dynamic_cast<const Shape*>(printed[i]);
    const Measurable* m = dynamic_cast<const Measurable*>(printed[i]);
    printf("%d same=%d cross=%d %s\n", back->id(), back == shapes[i].get(), m == measured[i],
           dynamic_cast<const Rect*>(back) ? "rect-like" : "other");
  }

  std::map<std::string, std::vector<int>> by_name;
  for (const auto& s : shapes) by_name[s->name()].push_back(s->id());
  for (const auto& entry : by_name) {
    printf("%s:", entry.first.c_str());
    for (int id : entry.second) printf(" %d", id);
    printf("\n");
  }
  auto big = std::count_if(shapes.begin(), shapes.end(), [](const std::unique_ptr<Shape>& s) { return s->area() > 5; });
  printf("big %d\n", (int)big);
  shapes.erase(std::remove_if(shapes.begin(), shapes.end(),
                              [](const std::unique_ptr<Shape>& s) { return s->name() == "circle"; }),
               shapes.end());
  printf("left %zu destroyed %d\n", shapes.size(), Shape::destroyed);
  shapes.clear();
  printf("destroyed %d\n", Shape::destroyed);
  return 0;
}
