// The worker threads of one world's steps. Made when the world's stepthreads is set, never in a
// step; a step hands them parts of its work and waits for all of them. Internal to the library.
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
  // One part of a run: job(context, part).
  using Job = void (*)(void* context, int part);

  explicit StepCrew(int workers);
  ~StepCrew();
  StepCrew(const StepCrew&) = delete;
  StepCrew& operator=(const StepCrew&) = delete;

  int workers() const { return static_cast<int>(threads_.size()); }

  // Runs parts 0 .. parts - 1 of the job, part 0 on the calling thread and part k on worker k - 1
  // (parts is at most workers + 1), and returns when every part is done: what the parts wrote is
  // then the caller's to read. Allocates nothing.
  void run(Job job, void* context, int parts);

  // Within a run, waits until `arrived` counts all `parts`: a meeting point of the parts, each of
  // which adds itself before it waits.
  static void meet(const std::atomic<int>& arrived, int parts);

 private:
  void work(int part);
  void stop();
  void awaitround(std::uint64_t& seen);
  void awaitworkers();

  // The round's job, written by the caller before it opens the round.
  Job job_ = nullptr;
  void* context_ = nullptr;
  int parts_ = 0;
  bool stopping_ = false;

  std::atomic<std::uint64_t> round_{0};
  std::atomic<int> pending_{0};  // workers not yet done with the round
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<std::thread> threads_;
};

}  // namespace pondfall
