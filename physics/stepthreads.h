// A world's setting `stepthreads`: how many threads one step of it may use, the caller's among
// them. Reference: docs/physics.md.
#pragma once

#include <memory>

// WebAssembly built without threads can make none (trying to aborts it): there a world's
// stepthreads stays at 1, and no thread is ever made.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define PONDFALL_THREADLESS 1
#endif

namespace pondfall {

// The threads a world keeps for its steps (internal to the library).
class StepCrew;
struct StepCrewDelete {
  void operator()(StepCrew* crew) const;
};

// The most step threads this build can make: StepThreads::mostthreads, or 1 in WebAssembly built
// without threads.
int moststepthreads();

// 1, the default: a step runs on the caller's thread alone. More: a step shares the relaxation of
// constraint groups that share no point among that many threads, and returns only when all of it
// is done; any count gives the very bits of one. Assigning makes or ends the world's worker
// threads there and then, so that a step never does; counts are held within 1 to
// moststepthreads(). Throws std::system_error, with the setting unchanged, when the system cannot
// make a thread.
class StepThreads {
 public:
  static constexpr int mostthreads = 64;

  StepThreads() = default;
  StepThreads& operator=(int threads);
  operator int() const { return threads_; }

  StepCrew* crew() const { return crew_.get(); }

 private:
  int threads_ = 1;
  std::unique_ptr<StepCrew, StepCrewDelete> crew_;
};

}  // namespace pondfall
