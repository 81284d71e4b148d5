// A rope: twelve points in a row, each tied to the next, the first one fixed. Let go while
// straight out to the right, the rope swings down and across to the left, then back again.
// Prints where its free end is every 20 steps and how far each swing reached.
#include <cstdio>
#include <memory>

#include "physics/physics.h"

using namespace pondfall;

int main() {
  allocatetables();
  worldright = activeright = 800;
  worldbottom = activebottom = 600;
  gravy = 0.1f;  // pixels per step, per step

  // One collision group, so the rope's points never push each other apart.
  const int rope = 1;
  const float anchorx = 400.0f;
  const float anchory = 100.0f;
  auto previous = Verlet::Create(anchorx, anchory, 3, 1.0f, rope, 0, 0, 0, 0.0f);  // fixed
  std::shared_ptr<Verlet> end;
  for (int i = 1; i < 12; ++i) {
    end = Verlet::Create(anchorx + 20.0f * i, anchory, 3, 1.0f, rope, 1, 0, 0, 0.0f);
    Constraint::Create(previous, end, 1.0f, -1.0f);  // rest length 20, the current distance
    previous = end;
  }

  // The end starts right of the fixed point; once it has passed to the left, watch how far
  // right it comes back.
  std::printf("step   end x   end y\n");
  float leftmost = end->X;
  float rightmost = -1.0f;
  std::printf("%4d %7.1f %7.1f\n", 0, end->X, end->Y);
  for (int step = 1; step <= 300; ++step) {
    stepworld(1);
    if (end->X < leftmost) leftmost = end->X;
    if (leftmost < anchorx && end->X > rightmost) rightmost = end->X;
    if (step % 20 == 0) std::printf("%4d %7.1f %7.1f\n", step, end->X, end->Y);
  }
  std::printf("the end swung left to x = %.1f and back to x = %.1f\n", leftmost, rightmost);
  const bool back = leftmost < anchorx && rightmost > anchorx;
  std::printf("%s\n", back ? "it swung back past the fixed point" : "it never swung back");
  return 0;
}
