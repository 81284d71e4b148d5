// The recorded physics test scenes (tests/physics/scene.h) built through the package's API, so
// that node and the browsers step the very worlds whose checksums the native build records.

// With a narrow region, the points right of x = 600 are not integrated.
export function buildscene(world, narrowregion = false) {
  world.worldleft = world.activeleft = -100;
  world.worldright = world.activeright = 850;
  world.worldtop = world.activetop = 0;
  world.worldbottom = world.activebottom = 650;
  if (narrowregion) world.activeright = 600;
  world.gravy = 0.05;
  world.addSegment(0, 0, 0, 600, 0.3);
  world.addSegment(0, 600, 800, 600, 0);
  world.addSegment(800, 600, 800, 0, 0);

  const radii = [11, 4.5, 13, 6, 9, 2.7];
  const masses = [0.7, 0.1, 1.3, 0.4, 0.001, 0.7];
  for (let body = 0; body < 6; ++body) {
    const points = [];
    for (let i = 0; i < 6; ++i) {
      const x = 120 + 95 * body + 17 * (i % 3) + 3 * (body % 2);
      const y = 80 + 60 * (body % 3) + 15 * Math.floor(i / 3);
      points.push(world.addPoint(x, y, radii[i], masses[i], 10 + body, 1, 0, 0, 0.1));
    }
    world.setGhost(points[4], true);
    for (let i = 0; i < 6; ++i) {
      for (let j = i + 1; j < 6; ++j) world.addConstraint(points[i], points[j], 1, -1);
    }
  }
  world.addPoint(400, 450, 20, 1, 1, 0, 0, 0, 0.2);  // a fixed obstacle in the way
  for (let i = 0; i < 12; ++i) {
    world.addPoint(50 + 60 * i, 300 + 7 * i, 5, 0.5, 2, 1, 3 - 0.5 * i, -2 + 0.25 * i, 0.05);
  }
}

export const scenesteps = 600;
export const scenes = [{ name: 'wholeRegion', narrowregion: false }, { name: 'narrowRegion', narrowregion: true }];

// The snapshot fixture's world: the scene snapshotat steps in, with a body's point removed
// but still held by its constraints.
export const snapshotat = 300;

export function buildsnapshotscene(world) {
  buildscene(world);
  world.step(snapshotat);
  world.removePoint(10);
}

// What the native program tests/consumer/main.cpp prints, computed through the package: the
// scenes' checksums, then the fixture restored and stepped on with each step method.
export function checksums(physics, fixture) {
  const lines = [];
  for (const scene of scenes) {
    const world = new physics.World();
    buildscene(world, scene.narrowregion);
    world.step(scenesteps);
    lines.push(`${scene.name} checksum 0x${world.checksum()}`);
    world.free();
  }
  for (const method of ['fast', 'reference']) {
    const world = new physics.World();
    world.restore(fixture);
    world.stepmethod = method;
    world.step(scenesteps - snapshotat);
    lines.push(`snapshot ${method} checksum 0x${world.checksum()}`);
    world.free();
  }
  return lines;
}
