// A worker waits for a round by spinning for a while, since the next step's round comes within a
// step's time, and then by sleeping, so that a world left alone costs no processor time; the
// caller waits for the workers alike. Rounds are opened under the mutex, so that a worker about
// to sleep never misses one.
#include "physics/stepcrew.h"

#include <chrono>

#include "physics/simd.h"

namespace pondfall {

namespace {

// How long a thread spins before it sleeps: long enough to bridge the parts of a step that run on
// the caller alone, short enough that idle threads soon leave the processors to others.
constexpr auto spinning = std::chrono::microseconds(200);

void pause() {
#if defined(PONDFALL_SSE2) && !defined(__EMSCRIPTEN__)
  _mm_pause();
#endif
}

// Spins until ready() holds or the spinning time is up; true when it holds.
template <class Ready>
bool spinfor(Ready ready) {
  const auto until = std::chrono::steady_clock::now() + spinning;
  for (int tries = 1;; ++tries) {
    if (ready()) return true;
    pause();
    if (tries % 64 == 0 && std::chrono::steady_clock::now() > until) return false;
  }
}

}  // namespace

StepCrew::StepCrew(int workers) {
  threads_.reserve(static_cast<std::size_t>(workers));
  try {
    for (int k = 0; k < workers; ++k) threads_.emplace_back([this, k] { work(k + 1); });
  } catch (...) {
    stop();  // the threads made so far
    throw;
  }
}

StepCrew::~StepCrew() { stop(); }

void StepCrew::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    round_.fetch_add(1, std::memory_order_release);
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

void StepCrew::awaitround(std::uint64_t& seen) {
  const auto opened = [&] { return round_.load(std::memory_order_acquire) != seen; };
  if (!spinfor(opened)) {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, opened);
  }
  seen = round_.load(std::memory_order_acquire);
}

void StepCrew::work(int part) {
  std::uint64_t seen = 0;
  for (;;) {
    awaitround(seen);
    if (stopping_) return;
    if (part < parts_) job_(context_, part);
    if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      std::lock_guard<std::mutex> lock(mutex_);
      done_.notify_one();
    }
  }
}

void StepCrew::awaitworkers() {
  const auto alldone = [&] { return pending_.load(std::memory_order_acquire) == 0; };
  if (spinfor(alldone)) return;
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, alldone);
}

void StepCrew::run(Job job, void* context, int parts) {
  job_ = job;
  context_ = context;
  parts_ = parts;
  pending_.store(workers(), std::memory_order_relaxed);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    round_.fetch_add(1, std::memory_order_release);
  }
  wake_.notify_all();
  job(context, 0);
  awaitworkers();
}

void StepCrew::meet(const std::atomic<int>& arrived, int parts) {
  // Every part runs at once, so the others come within moments, unless the system has taken a
  // thread off its processor: then the waiting ones give theirs up in turn.
  for (int tries = 1; arrived.load(std::memory_order_acquire) < parts; ++tries) {
    if (tries % 1024 == 0) {
      std::this_thread::yield();
    } else {
      pause();
    }
  }
}

void StepCrewDelete::operator()(StepCrew* crew) const { delete crew; }

int moststepthreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 1;  // WebAssembly built without threads cannot make one: trying would abort
#else
  return StepThreads::mostthreads;
#endif
}

StepThreads& StepThreads::operator=(int threads) {
  const int most = moststepthreads();
  const int wanted = threads < 1 ? 1 : threads > most ? most : threads;
  if (wanted == threads_) return *this;
  // The new crew is made before the old one goes, so that a refusal leaves the setting as it was.
  std::unique_ptr<StepCrew, StepCrewDelete> crew(wanted > 1 ? new StepCrew(wanted - 1) : nullptr);
  crew_ = std::move(crew);
  threads_ = wanted;
  return *this;
}

}  // namespace pondfall
