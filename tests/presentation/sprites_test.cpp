/*
 * Pins down how sprites follow the constraints they are attached to. Creating one appends it to
 * the shared list physicsimages, and drawsprites walks that list in order, placing each picture at
 * its constraint's midpoint and turning it by the constraint's present heading. The tests build
 * rods and sprites, move or remove parts, then compare the recorded draw calls, and in one case
 * real pixels, with worked values. The list and the record outlive a single draw, so a test that
 * draws repeatedly has to clear both.
 */
#include "tests/presentation/drawfixture.h"

namespace pondfall {
namespace {

class Sprites : public Drawing {
 protected:
  // A constraint from v1 at (x1, y1) to v2 at (x2, y2).
  static std::shared_ptr<Constraint> rod(float x1, float y1, float x2, float y2) {
    return Constraint::Create(point(x1, y1, 1.0f), point(x2, y2, 1.0f), 1.0f, -1.0f);
  }
  // With the default flag 1 the sprite stores its heading at creation, so it is drawn unturned
  // until its constraint moves.
  std::shared_ptr<PhysicsImage> sprite(std::shared_ptr<Constraint> c, int flag = 1) {
    return PhysicsImage::Create(std::move(c), picture, 255, 255, 255, 1.0f, 1.0f, 1.0f, 3, flag);
  }
  // Raw pointers compare identity and order without adding owners.
  std::vector<const PhysicsImage*> listed() const {
    std::vector<const PhysicsImage*> out;
    for (const auto& s : physicsimages) out.push_back(s.get());
    return out;
  }

  // Built with the fixture object, before SetUp opens the window; that works because square only
  // fills memory.
  ImageHandle picture = square(8, 255, 0, 0);
};

struct HeadingCase {
  const char* what;
  float x1, y1, x2, y2;
  float degrees;
};

// The angles are those of atan2(dx, dy) with dx = v1.x - v2.x and dy = v1.y - v2.y, so 0 means v1
// is straight below. For v1 (20, 10) and v2 (10, 10), dx = 10 and dy = 0 give 90; the usual
// atan2(dy, dx) would give 0. Coincident points give 0.
TEST_F(Sprites, HeadingTakesTheXDifferenceFirst) {
  const HeadingCase cases[] = {
      {"v1 straight below v2", 10, 20, 10, 10, 0.0f},
      {"v1 right of v2", 20, 10, 10, 10, 90.0f},
      {"v1 left of v2", 0, 10, 10, 10, -90.0f},
      {"v1 straight above v2", 10, 0, 10, 10, 180.0f},
      {"down and right", 20, 20, 10, 10, 45.0f},
      {"coincident points", 5, 5, 5, 5, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(heading(*rod(c.x1, c.y1, c.x2, c.y2)), c.degrees);
  }
}

// The flag is compared with 1, not tested for nonzero: 2 and -1 leave the offset at 0 just as 0
// does.
TEST_F(Sprites, OnlyFlagOneTakesTheHeadingAtCreation) {
  const struct {
    int flag;
    float offset;
  } cases[] = {{1, 90.0f}, {0, 0.0f}, {2, 0.0f}, {-1, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    EXPECT_EQ(sprite(rod(20, 10, 10, 10), c.flag)->rotationoffset, c.offset);
  }
  EXPECT_EQ(sprite(rod(10, 20, 10, 10), 1)->rotationoffset, 0.0f);
}

TEST_F(Sprites, CreateSetsEveryFieldAndAppends) {
  auto first = sprite(rod(0, 0, 10, 0));
  auto c = rod(0, 0, 0, 10);
  auto s = PhysicsImage::Create(c, picture, 1, 2, 3, 0.5f, 1.5f, 2.5f, 4, 0);
  EXPECT_EQ(s->c, c);
  EXPECT_EQ(s->image, picture);
  EXPECT_EQ(s->r, 1);
  EXPECT_EQ(s->g, 2);
  EXPECT_EQ(s->b, 3);
  EXPECT_EQ(s->alph, 0.5f);
  EXPECT_EQ(s->sclx, 1.5f);
  EXPECT_EQ(s->scly, 2.5f);
  EXPECT_EQ(s->blendmode, 4);
  EXPECT_EQ(listed(), (std::vector<const PhysicsImage*>{first.get(), s.get()}));
}

TEST_F(Sprites, TheSettersChangeOnlyTheirFields) {
  // Flag 0 starts the offset at 0. With flag 1 this rod's heading of -90 would be the start, and
  // the sum below would end at -55.
  auto s = sprite(rod(0, 10, 10, 10), 0);
  // rotate adds to the offset, 0 + 45 - 10 = 35, while the other setters replace their values.
  s->rotate(45);
  s->rotate(-10);
  s->scale(0.5f, 2.0f);
  s->alpha(0.25f);
  s->blend(5);
  s->color(7, 8, 9);
  EXPECT_EQ(s->rotationoffset, 35.0f);
  EXPECT_EQ(s->sclx, 0.5f);
  EXPECT_EQ(s->scly, 2.0f);
  EXPECT_EQ(s->alph, 0.25f);
  EXPECT_EQ(s->blendmode, 5);
  EXPECT_EQ(s->r, 7);
  EXPECT_EQ(s->g, 8);
  EXPECT_EQ(s->b, 9);
}

struct TurnCase {
  const char* what;
  int flag;
  int extra;             // passed to rotate
  float nowx1, nowy1;    // v1 moved here after creation; v2 stays at (10, 10)
  float rotation;
};

// The drawn rotation is rotationoffset minus the present heading. In the second case the offset is
// 90 from creation and the heading falls to 0 once v1 is below v2, giving 90; in the last, 90 + 45
// - 90 = 45.
TEST_F(Sprites, TheSpriteTurnsWithItsConstraint) {
  const TurnCase cases[] = {
      {"unturned at creation", 1, 0, 20, 10, 0.0f},
      {"level to pointing down is a quarter turn clockwise", 1, 0, 10, 20, 90.0f},
      {"offset 0 with v1 left of v2", 0, 0, 0, 10, 90.0f},
      {"offset 0 with v1 below v2: the image's down axis points at v1", 0, 0, 10, 20, 0.0f},
      {"rotate(45) turns it 45 further clockwise", 1, 45, 20, 10, 45.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Sprites from earlier cases would otherwise be drawn again and break the count of one call.
    physicsimages.clear();
    calls.clear();
    auto r = rod(20, 10, 10, 10);
    auto s = sprite(r, c.flag);
    s->rotate(c.extra);
    r->v1->X = c.nowx1;
    r->v1->Y = c.nowy1;

    drawsprites();

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].state.rotation, c.rotation);
  }
}

TEST_F(Sprites, DrawnAtTheZoomedMidpointAtTheZoomedScaleInItsOwnState) {
  auto s = PhysicsImage::Create(rod(440, 300, 460, 300), picture, 10, 20, 30, 0.5f, 0.5f, 1.5f, 4,
                                1);
  zoomx = zoomy = 2.0f;
  setoddstate();

  drawsprites();

  ASSERT_EQ(calls.size(), 1u);
  const DrawCall& image = calls[0];
  EXPECT_EQ(image.kind, DrawCall::image);
  EXPECT_EQ(image.picture, picture.get());
  // The midpoint is (450, 300) and the zoom centre (400, 300), so x = 400 + (450 - 400) * 2 = 500,
  // while y lies on the centre and stays.
  EXPECT_EQ(image.x, 500.0f);
  EXPECT_EQ(image.y, 300.0f);
  // Rotation stays at its default of 0, since the rod has not moved since creation. The scales are
  // the sprite's own times the zoom: 0.5 * 2 and 1.5 * 2.
  DrawState expected;
  expected.r = 10;
  expected.g = 20;
  expected.b = 30;
  expected.alpha = 0.5f;
  expected.blend = 4;
  expected.scalex = 1.0f;
  expected.scaley = 3.0f;
  EXPECT_EQ(image.state, expected);
  EXPECT_EQ(drawstate(), defaultstate);
}

TEST_F(Sprites, TheMidpointIsPassedUnrounded) {
  // The midpoint is (10.75, 20.625); cutting it to whole pixels would shift the picture to (10,
  // 20).
  sprite(rod(10.5f, 20.25f, 11.0f, 21.0f));
  drawsprites();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].x, 10.75f);
  EXPECT_EQ(calls[0].y, 20.625f);
}

TEST_F(Sprites, AnEmptyListDrawsNothingAndLeavesTheDefaultState) {
  setoddstate();
  drawsprites();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(drawstate(), defaultstate);
}

TEST_F(Sprites, ALaterSpriteIsDrawnOnTop) {
  auto red = sprite(rod(90, 100, 110, 100));
  auto blue = PhysicsImage::Create(rod(92, 100, 112, 100), square(8, 0, 0, 255), 255, 255, 255,
                                   1.0f, 1.0f, 1.0f, 3, 1);
  drawsprites();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].picture, red->image.get());
  EXPECT_EQ(calls[1].picture, blue->image.get());
  // Red covers x 96 to 103 and blue 98 to 105, so 101 lies in both and shows the later sprite,
  // while 97 lies in red alone.
  EXPECT_EQ(pixel(101, 100), (std::vector<int>{0, 0, 255}));
  EXPECT_EQ(pixel(97, 100), (std::vector<int>{255, 0, 0}));
}

TEST_F(Sprites, RemoveUnlinksTheFirstEntryOnceAndKeepsTheOrder) {
  auto a = sprite(rod(0, 0, 10, 0)), b = sprite(rod(0, 0, 10, 0)), c = sprite(rod(0, 0, 10, 0));
  // The list is now a, b, c, b. Each remove takes out one entry, the earliest, and a call with
  // none left does nothing.
  physicsimages.push_back(b);  // listed twice
  b->remove();
  EXPECT_EQ(listed(), (std::vector<const PhysicsImage*>{a.get(), c.get(), b.get()}));
  b->remove();
  EXPECT_EQ(listed(), (std::vector<const PhysicsImage*>{a.get(), c.get()}));
  b->remove();
  EXPECT_EQ(listed(), (std::vector<const PhysicsImage*>{a.get(), c.get()}));
  EXPECT_EQ(constraintcount, 3) << "the constraint is not touched";
}

TEST_F(Sprites, RemoveMayReleaseTheLastReference) {
  std::weak_ptr<PhysicsImage> gone;
  {
    auto s = sprite(rod(0, 0, 10, 0));
    gone = s;
  }
  // The list holds the sole reference, so this call destroys the object it runs on; using a member
  // after the erase would read freed memory.
  physicsimages.front()->remove();
  EXPECT_TRUE(gone.expired());
  EXPECT_TRUE(physicsimages.empty());
}

TEST_F(Sprites, ASpriteOutlivesItsConstraintsTableEntry) {
  auto r = rod(10, 10, 30, 10);
  sprite(r);
  // Leaving the table does not clear the constraint's ends, so the midpoint is still (10 + 30) / 2
  // = 20.
  r->remove();
  ASSERT_EQ(constraintcount, 0);
  drawsprites();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].x, 20.0f);
}

TEST_F(Sprites, EntriesWithoutAnImageOrAConstraintDrawNothing) {
  // The three unusable entries come before the good one, so the single call at x 50 shows that
  // they are skipped and do not end the walk.
  PhysicsImage::Create(rod(0, 0, 10, 0), nullptr, 255, 255, 255, 1.0f, 1.0f, 1.0f, 3, 1);
  physicsimages.push_back(std::make_shared<PhysicsImage>());
  physicsimages.push_back(nullptr);
  auto drawn = sprite(rod(40, 50, 60, 50));
  setoddstate();

  drawsprites();

  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].x, 50.0f);
  EXPECT_EQ(drawstate(), defaultstate);
}

TEST_F(Sprites, DrawallDrawsConstraintsPointsWallsThenSprites) {
  auto r = rod(100, 100, 120, 100);  // two points of radius 1
  sprite(r);
  Polyseg::Create(0, 500, 800, 500, 0.0f);  // and its two ends, radius 0
  setoddstate();

  drawall();

  std::vector<DrawCall::Kind> kinds;
  for (const auto& c : calls) kinds.push_back(c.kind);
  // The four ovals are the rod's two points and the wall's two ends. Both lines have the same
  // kind, so the y values below tell the constraint at 100 from the wall at 500.
  const std::vector<DrawCall::Kind> expected = {DrawCall::line, DrawCall::oval, DrawCall::oval,
                                                DrawCall::oval, DrawCall::oval, DrawCall::line,
                                                DrawCall::image};
  EXPECT_EQ(kinds, expected);
  EXPECT_EQ(calls[0].y, 100.0f);
  EXPECT_EQ(calls[5].y, 500.0f);
  EXPECT_EQ(drawstate(), defaultstate);
}

}  // namespace
}  // namespace pondfall
