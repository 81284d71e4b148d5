// What the package's node tests share: the built package (PONDFALL_PACKAGE, by default
// build/package of the checkout), loaded once, and small worlds to try it on.
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

export const source = path.resolve(fileURLToPath(import.meta.url), '../../..');
export const packagedir = process.env.PONDFALL_PACKAGE ?? path.join(source, 'build/package');
export const fixture = path.join(source, 'tests/data/snapshots/scene.pfsnap');
export const { loadPhysics } = await import(pathToFileURL(path.join(packagedir, 'index.js')));
export const physics = await loadPhysics();

// A world with a box and an active region of 0..800 x 0..600, a floor at y = 590 and a pair of
// points tied together above it: points 0 and 1 are the floor's ends, 2 and 3 the pair.
export function pairworld() {
  const world = new physics.World();
  world.worldright = world.activeright = 800;
  world.worldbottom = world.activebottom = 600;
  world.addSegment(0, 590, 800, 590, 0);
  const a = world.addPoint(100, 100, 11, 1, 1, 1, 0, 0, 0.1);
  const b = world.addPoint(130, 100, 11, 1, 1, 1, 0, 0, 0.1);
  world.addConstraint(a, b, 1, -1);
  return world;
}

// The snapshot bytes' fields that the tests look at, by the documented layout.
export const snapshotlayout = {
  parameters: 8,      // 14 of them, 4 bytes each, in the order of the parameter table
  stepmethod: 80,
  slots: 84,
  loose: 88,
  constraints: 92,
  segments: 96,
  points: 100,        // 96 bytes each
};

export const u32at = (bytes, offset) => new DataView(bytes.buffer, bytes.byteOffset).getUint32(offset, true);

// The bytes of a world whose point and constraint tables are full: a restore of them takes
// about 20 MB of the module's memory.
export function fullsnapshot() {
  const world = new physics.World();
  const { points, constraints } = physics.capacity;
  for (let i = 0; i < points; ++i) world.addPoint(i % 800, Math.floor(i / 800), 1, 1, i, 1, 0, 0, 0);
  for (let i = 0; i < constraints; ++i) world.addConstraint(i, (i + 1) % points, 1, -1);
  const bytes = world.snapshot();
  world.free();
  return bytes;
}
