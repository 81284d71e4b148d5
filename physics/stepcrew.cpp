// A worker waits for a round by spinning for about as long as rounds have lately come apart (the
// next step's comes within a step's time, and a sleeping thread may take longer to wake than
// the relaxation takes), and then by sleeping, so that a world left alone costs no processor
// time; the caller waits for the last item alike. Rounds are opened under the mutex, so that a
// worker about to sleep never misses one.
#include "physics/stepcrew.h"

#include <algorithm>
#include <chrono>

#include "physics/simd.h"

namespace pondfall {

#if !defined(PONDFALL_THREADLESS)

namespace {

// How long a thread spins before it sleeps: a quarter more than the time between the last two
// rounds, so that it bridges the parts of a step that run on the caller alone, within bounds, so
// that idle threads soon leave the processors to others.
constexpr std::int64_t leastspin = 50'000;    // nanoseconds
constexpr std::int64_t mostspin = 4'000'000;

std::int64_t nanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

constexpr std::uint64_t itembits = 0xffffffffu;

void pause() {
#if defined(PONDFALL_SSE2) && !defined(__EMSCRIPTEN__)
  _mm_pause();
#endif
}

// Spins until ready() holds or `spin` nanoseconds are up; true when it holds. Now and then it
// offers its processor to any other thread waiting for one there, which may be the very thread
// it waits for, when the world has more step threads than the machine has processors free.
template <class Ready>
bool spinfor(std::int64_t spin, Ready ready) {
  const std::int64_t until = nanoseconds() + spin;
  for (int tries = 1;; ++tries) {
    if (ready()) return true;
    pause();
    if (tries % 64 == 0) {
      if (nanoseconds() > until) return false;
      std::this_thread::yield();
    }
  }
}

}  // namespace

StepCrew::StepCrew(int workers) {
  threads_.reserve(static_cast<std::size_t>(workers));
  try {
    for (int k = 0; k < workers; ++k) threads_.emplace_back([this] { work(); });
  } catch (...) {
    stop();  // the threads made so far
    throw;
  }
}

StepCrew::~StepCrew() { stop(); }

void StepCrew::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_.store(true, std::memory_order_relaxed);
    round_.fetch_add(1, std::memory_order_release);
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

// Takes the round's items one by one while there are any, waiting before an item of a phase until
// the phase before it is done. It waits only on items other threads have taken and are working.
void StepCrew::takeparts(std::uint64_t round) {
  const std::uint64_t tag = round & itembits;
  for (;;) {
    std::uint64_t next = next_.load(std::memory_order_acquire);
    if (next >> 32 != tag) return;
    const int item = static_cast<int>(next & itembits);
    if (item >= items_.load(std::memory_order_relaxed)) return;
    if (!next_.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel)) continue;
    const int parts = parts_.load(std::memory_order_relaxed);
    const int phase = item / parts;
    const std::uint64_t before = (tag << 32) | static_cast<std::uint64_t>(phase * parts);
    for (int tries = 1; done_.load(std::memory_order_acquire) < before; ++tries) {
      // Every part before is being worked, unless the system took its thread off its processor:
      // then this one gives its processor up in turn.
      if (tries % 1024 == 0) std::this_thread::yield();
      else pause();
    }
    job_.load(std::memory_order_relaxed)(context_.load(std::memory_order_relaxed), phase, item % parts);
    const std::uint64_t finished = (tag << 32) | static_cast<std::uint64_t>(items_.load(std::memory_order_relaxed));
    if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == finished) {
      std::lock_guard<std::mutex> lock(mutex_);
      finished_.notify_all();
    }
  }
}

void StepCrew::awaitround(std::uint64_t& seen) {
  const auto opened = [&] { return round_.load(std::memory_order_acquire) != seen; };
  if (!spinfor(spin_.load(std::memory_order_relaxed), opened)) {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, opened);
  }
  seen = round_.load(std::memory_order_acquire);
}

void StepCrew::work() {
  std::uint64_t seen = 0;
  for (;;) {
    awaitround(seen);
    if (stopping_.load(std::memory_order_relaxed)) return;
    takeparts(seen);
  }
}

void StepCrew::awaitdone(std::uint64_t finished) {
  const auto alldone = [&] { return done_.load(std::memory_order_acquire) == finished; };
  if (spinfor(mostspin, alldone)) return;
  std::unique_lock<std::mutex> lock(mutex_);
  finished_.wait(lock, alldone);
}

void StepCrew::run(Job job, void* context, int parts, int phases) {
  const std::int64_t now = nanoseconds();
  spin_.store(std::clamp((now - lastround_) * 5 / 4, leastspin, mostspin), std::memory_order_relaxed);
  lastround_ = now;
  const std::uint64_t round = round_.load(std::memory_order_relaxed) + 1;
  const std::uint64_t tag = round & itembits;
  job_.store(job, std::memory_order_relaxed);
  context_.store(context, std::memory_order_relaxed);
  parts_.store(parts, std::memory_order_relaxed);
  items_.store(parts * phases, std::memory_order_relaxed);
  done_.store(tag << 32, std::memory_order_relaxed);
  next_.store(tag << 32, std::memory_order_release);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    round_.store(round, std::memory_order_release);
  }
  wake_.notify_all();
  takeparts(round);
  awaitdone((tag << 32) | static_cast<std::uint64_t>(parts * phases));
}

#else

// No crew is ever made here (moststepthreads is 1); a round would run its items in turn.
StepCrew::StepCrew(int) {}
StepCrew::~StepCrew() {}

void StepCrew::run(Job job, void* context, int parts, int phases) {
  for (int phase = 0; phase < phases; ++phase) {
    for (int part = 0; part < parts; ++part) job(context, phase, part);
  }
}

#endif

void StepCrewDelete::operator()(StepCrew* crew) const { delete crew; }

int moststepthreads() {
#if defined(PONDFALL_THREADLESS)
  return 1;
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
