// Snapshots: a restored world steps on exactly as the saved one did, whatever world it is
// restored into; restoring refills the objects in place; the bytes are fixed and the decoder
// takes only bytes a save could have made.
#include <cctype>
#include <cstring>
#include <functional>

#include "tests/physics/scene.h"
#include "tests/physics/worldfixture.h"

namespace pondfall {

// The physics never looks inside an image; this program gives the type a body of its own so
// that a test can attach one.
struct Image {
  int tag = 0;
};

namespace {

// Every field of the world, as bytes: what two worlds are compared by.
std::vector<std::uint8_t> everything() {
  WorldSnapshot s;
  savesnapshot(s);
  return encodesnapshot(s);
}

// The scene, stepped a while, with a body's point that has left verlets but is still held by
// its constraints, and a wall's end that has left too: both are loose points.
void buildloosescene() {
  buildscene();
  stepworld(40);
  verlets[10]->remove();  // slots 0 to 5 are the walls' ends, the bodies' points follow
  verlets[1]->remove();
}

// What a program may have done to the world between the save and the restore.
struct Meanwhile {
  const char* name;
  std::function<void()> change;
};

const Meanwhile meanwhiles[] = {
    {"nothing", [] {}},
    {"more objects",
     [] {
       for (int i = 0; i < 30; ++i) {
         auto a = Verlet::Create(100.0f + 9.0f * i, 200, 4, 1, 50 + i, 1, 0, 0, 0.1f);
         auto b = Verlet::Create(100.0f + 9.0f * i, 210, 4, 1, 50 + i, 1, 0, 0, 0.1f);
         Constraint::Create(a, b, 0.5f, -1.0f);
       }
       Polyseg::Create(100, 500, 700, 450, 0.2f);
       gravy = 0.3f;
       iterations = 3;
       stepworld(25);
     }},
    {"fewer objects",
     [] {
       while (verletcount > 20) verlets[verletcount / 2]->remove();
       while (constraintcount > 7) constraints[0]->remove();
       polysegs[1]->remove();
       worldright = 500;
       maxdiameter = 90;
       stepworld(25);
     }},
    {"an empty world", [] { resetworld(); }},
    {"another world",
     [] {
       buildscene(true);
       stepworld(60);
     }},
};

class SnapshotFuture : public ::testing::TestWithParam<std::tuple<StepMethod, int>> {
 protected:
  void TearDown() override {
    stepmethod = StepMethod::fast;
    resetworld();
  }
};

// Save, step n, change the world, restore, step n again: every field alike, both methods,
// into worlds with more and with fewer objects. The world in between is stepped by the fast
// method, so that anything it kept from that world would show, and the other method is
// selected at the restore, which must put the saved one back.
TEST_P(SnapshotFuture, StepsOnBitForBitAsFromTheSave) {
  const auto [method, which] = GetParam();
  const Meanwhile& meanwhile = meanwhiles[which];
  buildloosescene();
  stepmethod = method;
  WorldSnapshot saved;
  savesnapshot(saved);
  stepworld(80);
  const std::vector<std::uint8_t> first = everything();
  const std::uint64_t firstchecksum = worldchecksum();

  stepmethod = StepMethod::fast;
  meanwhile.change();
  stepmethod = method == StepMethod::fast ? StepMethod::reference : StepMethod::fast;
  restoresnapshot(saved);
  EXPECT_EQ(stepmethod, method);
  stepworld(80);
  EXPECT_EQ(worldchecksum(), firstchecksum) << meanwhile.name;
  EXPECT_TRUE(everything() == first) << meanwhile.name;
}

INSTANTIATE_TEST_SUITE_P(
    BothMethods, SnapshotFuture,
    ::testing::Combine(::testing::Values(StepMethod::fast, StepMethod::reference),
                       ::testing::Range(0, static_cast<int>(std::size(meanwhiles)))),
    [](const auto& info) {
      std::string name = std::get<0>(info.param) == StepMethod::fast ? "fast_" : "reference_";
      for (const char* c = meanwhiles[std::get<1>(info.param)].name; *c; ++c) {
        if (*c != ' ') name += *c;
      }
      return name;
    });

TEST(Snapshot, ASavedWorldSavesAgainTheSameAfterRestoringIt) {
  buildloosescene();
  const std::vector<std::uint8_t> before = everything();
  WorldSnapshot saved;
  savesnapshot(saved);
  resetworld();
  restoresnapshot(saved);
  EXPECT_TRUE(everything() == before);
  resetworld();
}

class SnapshotRestore : public Fresh {};

TEST_F(SnapshotRestore, RefillsLiveObjectsInPlaceAndMakesTheRest) {
  auto a = point(0, 0);
  auto b = point(30, 0);
  auto c = Constraint::Create(a, b, 1.0f, 20.0f);
  auto wall = Polyseg::Create(0, 50, 100, 50, 0.1f);  // its ends are slots 2 and 3
  auto image = std::make_shared<Image>();
  a->attachimage(image);
  WorldSnapshot saved;
  savesnapshot(saved);

  resetworld();
  auto other = point(7, 7, 3.0f);
  other->attachimage(std::make_shared<Image>());
  restoresnapshot(saved);

  ASSERT_EQ(verletcount, 4);
  ASSERT_EQ(constraintcount, 1);
  ASSERT_EQ(polysegcount, 1);
  // Slot 0 existed: the object there now holds slot 0's values and keeps its own image.
  EXPECT_EQ(verlets[0], other);
  EXPECT_EQ(other->X, 0.0f);
  EXPECT_EQ(other->Siz, 11.0f);
  EXPECT_NE(other->image, nullptr);
  EXPECT_NE(other->image, image);
  // The rest are made, without images, and tied together as saved.
  EXPECT_NE(verlets[1], b);
  EXPECT_EQ(verlets[1]->image, nullptr);
  EXPECT_EQ(verlets[1]->X, 30.0f);
  for (int i = 0; i < verletcount; ++i) EXPECT_EQ(verlets[i]->index, i);
  EXPECT_EQ(constraints[0]->v1, verlets[0]);
  EXPECT_EQ(constraints[0]->v2, verlets[1]);
  EXPECT_EQ(constraints[0]->Length, 20.0f);
  EXPECT_EQ(polysegs[0]->v1, verlets[2]);
  EXPECT_EQ(polysegs[0]->v2, verlets[3]);
  EXPECT_EQ(polysegs[0]->Friction, 0.1f);
}

TEST_F(SnapshotRestore, AReferenceHeldByACallerNamesItsSlotAfterwards) {
  auto a = point(0, 0);
  auto b = point(30, 0);
  auto c = Constraint::Create(a, b, 1.0f, 20.0f);
  auto wall = Polyseg::Create(0, 50, 100, 50, 0.1f);
  a->hide();
  a->color(1, 2, 3);
  WorldSnapshot saved;
  savesnapshot(saved);

  a->X = 99.0f;
  a->show();
  b->setmass(5.0f);
  c->Length = 3.0f;
  c->hide();
  wall->reposition(1, 2, 3, 4);
  wall->setfriction(0.9f);
  restoresnapshot(saved);

  EXPECT_EQ(verlets[0], a);
  EXPECT_EQ(a->X, 0.0f);
  EXPECT_EQ(a->hidden, 0);
  EXPECT_EQ(a->g, 2);
  EXPECT_EQ(b->mass, 1.0f);
  EXPECT_EQ(constraints[0], c);
  EXPECT_EQ(c->Length, 20.0f);
  EXPECT_EQ(c->hidden, 0);
  EXPECT_EQ(polysegs[0], wall);
  EXPECT_EQ(wall->X2, 100.0f);
  EXPECT_EQ(wall->v2->X, 100.0f);
  EXPECT_EQ(wall->Friction, 0.1f);
}

TEST_F(SnapshotRestore, ObjectsPastTheSnapshotsCountsAreLetGo) {
  auto a = point(0, 0);
  WorldSnapshot saved;
  savesnapshot(saved);
  std::weak_ptr<Verlet> extra = point(40, 0);
  std::weak_ptr<Constraint> tie = Constraint::Create(a, extra.lock(), 1.0f, 20.0f);
  std::weak_ptr<Polyseg> wall = Polyseg::Create(0, 50, 100, 50, 0.1f);
  restoresnapshot(saved);
  EXPECT_EQ(verletcount, 1);
  EXPECT_EQ(constraintcount, 0);
  EXPECT_EQ(polysegcount, 0);
  EXPECT_TRUE(extra.expired());
  EXPECT_TRUE(tie.expired());
  EXPECT_TRUE(wall.expired());
  EXPECT_EQ(verlets[0], a);
}

TEST_F(SnapshotRestore, ALoosePointIsMadeAnewOutsideTheTable) {
  auto a = point(0, 0);
  auto b = point(30, 0);
  Constraint::Create(a, b, 1.0f, 20.0f);
  Constraint::Create(b, a, 1.0f, 25.0f);  // the same loose point, named again
  b->remove();
  WorldSnapshot saved;
  savesnapshot(saved);
  ASSERT_EQ(saved.slots, 1);
  ASSERT_EQ(saved.points.size(), 2u);

  restoresnapshot(saved);
  const auto& loose = constraints[0]->v2;
  EXPECT_NE(loose, b);
  EXPECT_EQ(loose, constraints[1]->v1);
  EXPECT_EQ(loose->index, -1);
  EXPECT_FALSE(verlets.holds(*loose));
  EXPECT_EQ(loose->X, 30.0f);
  stepworld(1);
  EXPECT_NE(loose->X, 30.0f);  // still moved by its constraints
}

// ---- The bytes ----

void putword(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) bytes[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
}

std::uint32_t wordat(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = v << 8 | bytes[at + static_cast<std::size_t>(k)];
  return v;
}

// Where the layout puts things.
constexpr std::size_t methodat = 80, slotsat = 84, looseat = 88, constraintsat = 92,
                      segmentsat = 96, objectsat = 100;
constexpr std::size_t pointbytes = 96, constraintbytes = 20;

// Two points and their constraint, a wall, and a third point that has left verlets but that a
// second constraint still holds.
std::vector<std::uint8_t> smallworldbytes() {
  resetworld();
  gravy = 0.05f;
  worldleft = -100;
  auto a = Verlet::Create(1, 2, 3, 1, 1, 1, 0, 0, 0);
  auto b = Verlet::Create(5, 2, 3, 1, 1, 1, 0, 0, 0);
  auto c = Verlet::Create(9, 2, 3, 1, 1, 1, 0, 0, 0);
  Constraint::Create(a, b, 1.0f, -1.0f);
  Constraint::Create(b, c, 0.5f, 4.0f);
  Polyseg::Create(0, 10, 20, 10, 0.25f);
  c->remove();  // the wall's second end moves into slot 2
  auto bytes = everything();
  resetworld();
  return bytes;
}

std::size_t constraintat(int i) { return objectsat + 5 * pointbytes + static_cast<std::size_t>(i) * constraintbytes; }

TEST(SnapshotBytes, FollowTheDocumentedLayout) {
  const auto bytes = smallworldbytes();
  // 4 live points (two of them the wall's ends), 1 loose, 2 constraints, 1 segment.
  ASSERT_EQ(bytes.size(), objectsat + 5 * pointbytes + 2 * constraintbytes + 32);
  EXPECT_EQ(std::memcmp(bytes.data(), "PFSN", 4), 0);
  EXPECT_EQ(wordat(bytes, 4), 1u);
  EXPECT_EQ(wordat(bytes, 12), 0x3D4CCCCDu);  // gravy, 0.05f, by its bits
  EXPECT_EQ(wordat(bytes, 8 + 6 * 4), static_cast<std::uint32_t>(-100));  // worldleft
  EXPECT_EQ(wordat(bytes, methodat), 0u);
  EXPECT_EQ(wordat(bytes, slotsat), 4u);
  EXPECT_EQ(wordat(bytes, looseat), 1u);
  EXPECT_EQ(wordat(bytes, constraintsat), 2u);
  EXPECT_EQ(wordat(bytes, segmentsat), 1u);
  EXPECT_EQ(wordat(bytes, objectsat + pointbytes), 0x40A00000u);  // the second point's X, 5
  EXPECT_EQ(wordat(bytes, constraintat(1)), 1u);                  // b's slot
  EXPECT_EQ(wordat(bytes, constraintat(1) + 4), 4u);              // the loose point
  EXPECT_EQ(wordat(bytes, constraintat(1) + 12), 0x3F000000u);    // elasticity 0.5
}

TEST(SnapshotBytes, DecodeGivesBackWhatWasEncoded) {
  buildloosescene();
  WorldSnapshot saved;
  savesnapshot(saved);
  const auto bytes = encodesnapshot(saved);
  WorldSnapshot decoded;
  std::string reason;
  ASSERT_TRUE(decodesnapshot(bytes, decoded, reason)) << reason;
  EXPECT_TRUE(encodesnapshot(decoded) == bytes);
  EXPECT_EQ(decoded.slots, saved.slots);
  EXPECT_EQ(decoded.points.size(), saved.points.size());
  const std::uint64_t checksum = worldchecksum();
  resetworld();
  restoresnapshot(decoded);
  EXPECT_EQ(worldchecksum(), checksum);
  resetworld();
}

struct BadBytes {
  const char* name;
  std::function<void(std::vector<std::uint8_t>&)> spoil;
  const char* reason;  // a part of the reason given
};

const BadBytes badbytes[] = {
    {"empty", [](auto& b) { b.clear(); }, "truncated"},
    {"part of the magic", [](auto& b) { b.resize(3); }, "truncated"},
    {"the header cut short", [](auto& b) { b.resize(objectsat - 1); }, "truncated"},
    {"the last object cut short", [](auto& b) { b.pop_back(); }, "truncated"},
    {"wrong magic", [](auto& b) { b[0] = 'X'; }, "not a world snapshot"},
    {"wrong version", [](auto& b) { putword(b, 4, 2); }, "version 2"},
    {"no such step method", [](auto& b) { putword(b, methodat, 2); }, "step method 2"},
    // iterations, the fifth word of the parameters
    {"passes to run for minutes", [](auto& b) { putword(b, 8 + 16, 0x7FFFFFFFu); },
     "iterations 2147483647 is not 0 to 1000"},
    {"passes below none", [](auto& b) { putword(b, 8 + 16, 0xFFFFFFFFu); }, "iterations -1 is not 0 to 1000"},
    {"points past the capacity", [](auto& b) { putword(b, slotsat, 40001); }, "more points"},
    {"constraints past the capacity", [](auto& b) { putword(b, constraintsat, 40001); }, "more constraints"},
    {"segments past the capacity", [](auto& b) { putword(b, segmentsat, 4001); }, "more segments"},
    {"a huge count", [](auto& b) { putword(b, slotsat, 0xFFFFFFFFu); }, "more points"},
    {"more loose points than anything names", [](auto& b) { putword(b, looseat, 7); }, "more loose points"},
    {"counts the bytes cannot hold", [](auto& b) { putword(b, slotsat, 40000); }, "truncated"},
    {"a point number past the points", [](auto& b) { putword(b, constraintat(0) + 4, 5); }, "constraint 0 names no point"},
    {"a negative point number", [](auto& b) { putword(b, constraintat(0), 0xFFFFFFFFu); }, "constraint 0 names no point"},
    {"a loose point named by nothing",
     [](auto& b) { putword(b, constraintat(1) + 4, 2); },
     "a loose point that no constraint or segment names"},
    {"a segment's end past the points",
     [](auto& b) { putword(b, b.size() - 8, 9); },
     "segment 0 names no point"},
    {"a trailing byte", [](auto& b) { b.push_back(0); }, "1 trailing bytes"},
};

class SnapshotRefusal : public ::testing::TestWithParam<BadBytes> {};

// A refusal gives one line and leaves both the snapshot given and the world as they were.
TEST_P(SnapshotRefusal, RefusesWithAReasonAndChangesNothing) {
  std::vector<std::uint8_t> bytes = smallworldbytes();
  GetParam().spoil(bytes);
  buildscene();
  WorldSnapshot out;
  savesnapshot(out);
  const auto outbefore = encodesnapshot(out);
  const std::uint64_t world = worldchecksum();
  std::string reason;
  EXPECT_FALSE(decodesnapshot(bytes, out, reason));
  EXPECT_NE(reason.find(GetParam().reason), std::string::npos) << reason;
  EXPECT_EQ(reason.find('\n'), std::string::npos);
  EXPECT_TRUE(encodesnapshot(out) == outbefore);
  EXPECT_EQ(worldchecksum(), world);
  resetworld();
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapshotRefusal, ::testing::ValuesIn(badbytes), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name;
});

// Loose points come in the order of their first mention, so that every snapshot has one
// encoding: a second loose point named before the first is refused.
TEST(SnapshotBytes, LoosePointsOutOfOrderAreRefused) {
  resetworld();
  auto a = Verlet::Create(1, 2, 3, 1, 1, 1, 0, 0, 0);
  auto b = Verlet::Create(5, 2, 3, 1, 1, 1, 0, 0, 0);
  auto c = Verlet::Create(9, 2, 3, 1, 1, 1, 0, 0, 0);
  Constraint::Create(a, b, 1.0f, 4.0f);
  Constraint::Create(a, c, 1.0f, 4.0f);
  c->remove();
  b->remove();
  auto bytes = everything();
  resetworld();
  ASSERT_EQ(wordat(bytes, looseat), 2u);
  const std::size_t first = objectsat + 3 * pointbytes;
  ASSERT_EQ(wordat(bytes, first + 4), 1u);
  putword(bytes, first + 4, 2);
  putword(bytes, first + constraintbytes + 4, 1);
  WorldSnapshot out;
  std::string reason;
  EXPECT_FALSE(decodesnapshot(bytes, out, reason));
  EXPECT_NE(reason.find("constraint 0 names no point"), std::string::npos) << reason;
}

}  // namespace
}  // namespace pondfall
