// dynamic_cast: downcasts that succeed and fail, casts to the complete
// object (void*), cross casts between the bases of one object, casts of
// null pointers, reference casts, upcasts that need no run-time check, and
// objects whose type information another class's table names
#include <stdio.h>
struct Animal {
  int legs;
  Animal(int n) : legs(n) {}
  virtual ~Animal() {}
  virtual const char *kind() const { return "animal"; }
};
struct Pet {
  const char *name;
  Pet(const char *n) : name(n) {}
  virtual ~Pet() {}
  virtual int friendly() const { return 1; }
};
struct Dog : Animal, Pet {
  Dog() : Animal(4), Pet("rex") {}
  const char *kind() const { return "dog"; }
  void bark() const { printf("%s barks\n", name); }
};
struct Puppy : Dog {
  const char *kind() const { return "puppy"; }
};
struct Fish : Animal {
  Fish() : Animal(0) {}
};
struct Robot : Pet {
  Robot() : Pet("robo") {}
  int friendly() const { return 0; }
};

void inspect(Animal *a) {
  Dog *d = dynamic_cast<Dog *>(a);
  Fish *f = dynamic_cast<Fish *>(a);
  Pet *p = dynamic_cast<Pet *>(a);
  Puppy *pp = dynamic_cast<Puppy *>(a);
  printf("%s: dog %d fish %d pet %s puppy %d\n", a->kind(), d != 0, f != 0, p ? p->name : "-", pp != 0);
  if (d) d->bark();
  void *whole = dynamic_cast<void *>(a);
  printf("  complete object at start %d\n", whole == (void *)d || whole == (void *)f || d == 0);
}

const Pet *as_pet(Animal &a) { return dynamic_cast<const Pet *>(&a); }

int main() {
  Dog dog;
  Puppy puppy;
  Fish fish;
  inspect(&dog);
  inspect(&puppy);
  inspect(&fish);
  Robot robot;
  Pet *pets[3] = {&dog, &robot, &puppy};
  for (int i = 0; i < 3; ++i) {
    Animal *a = dynamic_cast<Animal *>(pets[i]);
    Dog *d = dynamic_cast<Dog *>(pets[i]);
    printf("pet %s: animal %s dog %d moved back %d\n", pets[i]->name, a ? a->kind() : "-", d != 0,
           d ? (void *)d != (void *)pets[i] : 0);
    printf("  complete object %d\n", dynamic_cast<void *>(pets[i]) == (void *)a || a == 0);
  }
  Animal *none = 0;
  printf("null: %d %d\n", dynamic_cast<Dog *>(none) == 0, dynamic_cast<void *>(none) == 0);
  Animal &ref = puppy;
  Dog &dr = dynamic_cast<Dog &>(ref);
  printf("ref: %s %d\n", dr.kind(), dr.legs);
  Pet &pr = dynamic_cast<Pet &>(ref);
  printf("ref cross: %s %d\n", pr.name, pr.friendly());
  // An upcast is known at compile time.
  Animal *up = dynamic_cast<Animal *>(&puppy);
  printf("up: %s, pet of fish %d, of dog %s\n", up->kind(), as_pet(fish) != 0, as_pet(dog)->name);
  return 0;
}
