// The worker threads of one world's steps. Made when the world's stepthreads is set, never in a
// step; a step hands them its work in parts and waits until every part is done. Internal to the
// library.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "physics/stepthreads.h"

namespace pondfall {

class StepCrew {
 public:
  // One part of one phase of a run: job(context, phase, part).
  using Job = void (*)(void* context, int phase, int part);

  explicit StepCrew(int workers);
  ~StepCrew();
  StepCrew(const StepCrew&) = delete;
  StepCrew& operator=(const StepCrew&) = delete;

  int workers() const { return static_cast<int>(threads_.size()); }

  // Runs every part of every phase and returns when all are done: what the parts wrote is then
  // the caller's to read. The parts of a phase run in any order, each on whichever thread comes
  // for it first, the caller's among them, so that a worker the system is slow to wake leaves
  // its share to the others; a phase's parts start only once every part of the phase before is
  // done. Allocates nothing.
  void run(Job job, void* context, int parts, int phases);

 private:
  void work();
  void stop();
  void takeparts(std::uint64_t round);
  void awaitround(std::uint64_t& seen);
  void awaitdone(std::uint64_t finished);

  // A round's items (a phase and a part each) are handed out by number: `next_` holds the round's
  // tag (its number's lower 32 bits) in its upper half and the next item's number in its lower
  // half, so that a thread still looking for work in a round that is over takes nothing of the
  // next; `done_` counts the round's items done alike. The job is the round's while an item of it
  // is taken and not done, since the next round opens only when every item is done.
  std::atomic<std::uint64_t> next_{0};
  std::atomic<std::uint64_t> done_{0};
  std::atomic<Job> job_{nullptr};
  std::atomic<void*> context_{nullptr};
  std::atomic<int> parts_{0};
  std::atomic<int> items_{0};

  std::atomic<std::uint64_t> round_{0};
  std::atomic<std::int64_t> spin_{0};  // how long a worker spins for the next round, nanoseconds
  std::int64_t lastround_ = 0;         // when the caller opened the last round
  // Set before the round that ends the workers; atomic, since a worker that came late to a round
  // the others finished may still be reading it as the crew is ended.
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::vector<std::thread> threads_;
};

}  // namespace pondfall
