// Steps the recorded physics test scenes on every vector path the processor has, on one thread
// and on three, and prints each one's checksum once (and on stderr the ways that gave it);
// status 1 when one is not what every in-tree build records. Built against Pondfall from
// outside, with the outside's flags, and for other processors, where it runs under an emulator or
// in node.
//
//   scenechecksum                         the recorded scenes
//   scenechecksum --snapshot FILE         and the snapshot fixture: this machine encodes the
//                                         fixture's world to the file's very bytes, and the
//                                         file restored steps on to the recorded checksum
//   scenechecksum --write-snapshot FILE   writes the fixture (after a change of the format)
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scene.h"

namespace {

using namespace pondfall;

// The scene's checksum on one vector path with so many step threads.
std::uint64_t steppedon(const RecordedScene& scene, VectorPath path, int threads) {
  World w;
  buildscene(w, scene.narrowregion);
  w.vectorpath = path;
  w.stepthreads = threads;
  stepworld(w, scenesteps);
  return worldchecksum(w);
}

// Every vector path this processor has, each on one thread and on three where the build makes
// threads: every one must give the recorded checksum.
bool reachesrecorded(const RecordedScene& scene) {
  bool all = true;
  std::string ways;
  for (VectorPath path : {VectorPath::scalar, VectorPath::v128, VectorPath::v256}) {
    if (usablevectorpath(path) != path) continue;
    for (int threads : {1, 3}) {
      if (threads > moststepthreads()) continue;
      const std::uint64_t checksum = steppedon(scene, path, threads);
      const std::string way = std::string(vectorpathname(path)) + " bits on " + std::to_string(threads) +
                              (threads == 1 ? " thread" : " threads");
      ways += (ways.empty() ? "" : ", ") + way;
      if (checksum == scene.checksum) continue;
      std::fprintf(stderr, "%s: 0x%016" PRIx64 " with %s, expected 0x%016" PRIx64 "\n", scene.name,
                   checksum, way.c_str(), scene.checksum);
      all = false;
    }
  }
  if (all) {
    std::printf("%s checksum 0x%016" PRIx64 "\n", scene.name, scene.checksum);
    std::fprintf(stderr, "%s: the same with %s\n", scene.name, ways.c_str());
  }
  return all;
}

std::vector<std::uint8_t> snapshotbytes() {
  buildsnapshotscene();
  WorldSnapshot snapshot;
  savesnapshot(snapshot);
  resetworld();
  return encodesnapshot(snapshot);
}

bool fails(const char* what) {
  std::fprintf(stderr, "snapshot: %s\n", what);
  return false;
}

// Both step methods from the restored file, whichever the file names.
bool snapshotstepson(const WorldSnapshot& snapshot) {
  bool all = true;
  for (StepMethod method : {StepMethod::fast, StepMethod::reference}) {
    resetworld();
    restoresnapshot(snapshot);
    stepmethod = method;
    stepworld(scenesteps - snapshotat);
    const std::uint64_t checksum = worldchecksum();
    std::printf("snapshot %s checksum 0x%016" PRIx64 "\n",
                method == StepMethod::fast ? "fast" : "reference", checksum);
    if (checksum != snapshotchecksum) {
      std::fprintf(stderr, "snapshot: expected 0x%016" PRIx64 "\n", snapshotchecksum);
      all = false;
    }
  }
  resetworld();
  stepmethod = StepMethod::fast;
  return all;
}

bool checksnapshot(const char* path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  if (!file.good() && !file.eof()) return fails("cannot read the fixture file");
  if (bytes != snapshotbytes()) return fails("this machine encodes the fixture's world to other bytes");
  WorldSnapshot snapshot;
  std::string reason;
  if (!decodesnapshot(bytes, snapshot, reason)) return fails(reason.c_str());
  return snapshotstepson(snapshot);
}

bool writesnapshot(const char* path) {
  const std::vector<std::uint8_t> bytes = snapshotbytes();
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return file.good() || fails("cannot write the fixture file");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-snapshot") == 0) return writesnapshot(argv[2]) ? 0 : 1;
  const bool withsnapshot = argc == 3 && std::strcmp(argv[1], "--snapshot") == 0;
  if (argc != 1 && !withsnapshot) {
    std::fprintf(stderr, "usage: scenechecksum [--snapshot FILE | --write-snapshot FILE]\n");
    return 2;
  }
  bool all = true;
  for (const auto& scene : recordedscenes) all = reachesrecorded(scene) && all;
  if (withsnapshot) all = checksnapshot(argv[2]) && all;
  return all ? 0 : 1;
}
