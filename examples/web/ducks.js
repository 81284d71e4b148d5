// The game's pond and its ducks, built through pondfall-physics: what the example page draws
// and what bench/npmspeed.js steps against the game's own build of them.

// A pond of the given size: the world box and the active region reach 100 past its left wall
// and 50 past its right wall and its floor; the left wall has friction. Gravity as the game's.
export function addPond(world, width, height) {
  world.worldleft = world.activeleft = -100;
  world.worldright = world.activeright = width + 50;
  world.worldtop = world.activetop = 0;
  world.worldbottom = world.activebottom = height + 50;
  world.addSegment(0, 0, 0, height, 0.3);           // left wall, downward
  world.addSegment(0, height, width, height, 0);    // floor
  world.addSegment(width, height, width, 0, 0);     // right wall, upward
  world.gravy = 0.05;
}

// A duck's ten points, offsets from its corner: eight body points, then two light ghosts that
// meet nothing, 56 apart at the middle of its 64 x 64 square.
const duckpoints = [
  { dx: 40, dy: 20, radius: 11, mass: 0.7 },    // head
  { dx: 53, dy: 21, radius: 4.5, mass: 0.1 },   // beak
  { dx: 56, dy: 21, radius: 4, mass: 0.1 },     // beak tip
  { dx: 41, dy: 31, radius: 6, mass: 0.4 },     // neck
  { dx: 40, dy: 43, radius: 13, mass: 0.7 },    // front of the body
  { dx: 31, dy: 42, radius: 13, mass: 1.3 },    // middle, the heaviest
  { dx: 19, dy: 41, radius: 9, mass: 0.7 },     // back
  { dx: 10, dy: 36, radius: 4, mass: 0.1 },     // tail
  { dx: 60, dy: 32, radius: 10, mass: 0.001 },  // ghost, right
  { dx: 4, dy: 32, radius: 10, mass: 0.001 },   // ghost, left
];
const bodypoints = 8;

// The first duck's collision group, as the game's: each duck has a group of its own.
export const firstduckgroup = 5;

// Adds a duck whose corner is (x, y), its points all in `group`, and a constraint between
// every pair of them at their distance now: the two ghosts first, then each ghost to every body
// point, then every pair of body points. Returns its points' slots and radii, and the pairs of
// slots its constraints join.
export function addDuck(world, x, y, group) {
  const points = duckpoints.map((p) => ({
    slot: world.addPoint(x + p.dx, y + p.dy, p.radius, p.mass, group, 1, 0, 0, 0.1), radius: p.radius,
  }));
  const [right, left] = [points[bodypoints].slot, points[bodypoints + 1].slot];
  world.setGhost(right, true);
  world.setGhost(left, true);
  const links = [[right, left]];
  for (const ghost of [right, left]) {
    for (let i = 0; i < bodypoints; ++i) links.push([ghost, points[i].slot]);
  }
  for (let i = 0; i < bodypoints; ++i) {
    for (let j = i + 1; j < bodypoints; ++j) links.push([points[i].slot, points[j].slot]);
  }
  for (const [a, b] of links) world.addConstraint(a, b, 1, -1);
  return { body: points.slice(0, bodypoints), links };
}
