// Worlds are values: each has its own objects, parameters and memory, whatever is done to the
// others, and a freed world's memory serves the next ones.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { fullsnapshot, pairworld, physics } from './physics.js';
import { buildscene } from './scene.js';

test('two worlds stepped side by side are the worlds stepped alone', () => {
  const alone = [pairworld(), new physics.World()];
  buildscene(alone[1]);
  alone[0].step(200);
  alone[1].step(200);

  const [pair, scene] = [pairworld(), new physics.World()];
  buildscene(scene);
  pair.gravy = 0.5;  // a change to one is not seen by the other
  for (let i = 0; i < 200; ++i) {
    pair.step(1);
    scene.step(1);
  }
  assert.equal(scene.checksum(), alone[1].checksum());
  assert.notEqual(pair.checksum(), alone[0].checksum());
  assert.deepEqual([scene.gravy, scene.pointCount, pair.pointCount], [Math.fround(0.05), 55, 4]);
  for (const world of [...alone, pair, scene]) world.free();
});

test('freeing one world leaves the others whole', () => {
  const [a, b] = [pairworld(), pairworld()];
  a.step(50);
  const before = a.checksum();
  b.free();
  assert.equal(a.checksum(), before);
  a.step(1);
  assert.throws(() => b.step(1), /the world was freed/);
  a.free();
});

test('worlds made and freed over and over do not use up the memory', () => {
  // Each holds about 20 MB: kept, 300 of them would pass the 2 GB the module can have.
  const full = fullsnapshot();
  for (let i = 0; i < 300; ++i) {
    const world = new physics.World();
    world.restore(full);
    world.free();
  }
});
