// Snapshots through the package: the bytes round-trip to the very same steps, in the world they
// came from and in any other, and every kind of bad bytes is refused with the library's reason,
// leaving the world as it was.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { pairworld, physics, snapshotlayout } from './physics.js';
import { buildscene } from './scene.js';

function sceneworld(steps) {
  const world = new physics.World();
  buildscene(world);
  world.step(steps);
  return world;
}

test('a restored snapshot steps on to the same worlds, here and in another world', () => {
  const world = sceneworld(100);
  const bytes = world.snapshot();
  world.step(50);
  const after = world.checksum();

  world.restore(bytes);
  world.step(50);
  assert.equal(world.checksum(), after);

  const other = pairworld();  // a world with objects of its own, which the restore replaces
  other.stepmethod = 'reference';
  other.restore(bytes);
  assert.deepEqual(other.snapshot(), bytes);
  assert.equal(other.stepmethod, 'fast');
  other.step(50);
  assert.equal(other.checksum(), after);
  world.free();
  other.free();
});

test('an empty world is its header alone', () => {
  const world = new physics.World();
  const bytes = world.snapshot();
  assert.equal(bytes.length, 100);
  assert.equal(new TextDecoder().decode(bytes.subarray(0, 4)), 'PFSN');
  world.free();
});

test('the snapshot is a copy: changing it changes nothing in the world', () => {
  const world = sceneworld(10);
  const bytes = world.snapshot();
  bytes.fill(0);
  assert.deepEqual(world.snapshot(), sceneworld(10).snapshot());
  world.free();
});

// Bad bytes made from a good snapshot of the scene, each with the reason it is refused for.
const u32 = (bytes, offset, value) => new DataView(bytes.buffer).setUint32(offset, value, true);
const changed = (bytes, change) => {
  const copy = bytes.slice();
  change(copy);
  return copy;
};
const constraintsat = (bytes) => snapshotlayout.points + 96 * new DataView(bytes.buffer).getUint32(snapshotlayout.slots, true);
const badbytes = [
  ['another magic', (b) => changed(b, (c) => { c[0] = 'Q'.charCodeAt(0); }), 'not a world snapshot (the first four bytes are not PFSN)'],
  ['nothing at all', () => new Uint8Array(0), 'truncated: 0 bytes, the header alone takes 100'],
  ['cut short', (b) => b.slice(0, b.length - 1), /^truncated: the objects need \d+ bytes, \d+ are left$/],
  ['another version', (b) => changed(b, (c) => u32(c, 4, 2)), 'version 2, this build reads version 1'],
  ['too many iterations', (b) => changed(b, (c) => u32(c, snapshotlayout.parameters + 16, 1001)), 'iterations 1001 is not 0 to 1000'],
  ['an unknown step method', (b) => changed(b, (c) => u32(c, snapshotlayout.stepmethod, 2)), 'step method 2 is neither 0 (fast) nor 1 (reference)'],
  ['more points than a world holds', (b) => changed(b, (c) => u32(c, snapshotlayout.slots, 40001)), 'more points than verlets holds (40001)'],
  ['a byte left over', (b) => { const c = new Uint8Array(b.length + 1); c.set(b); return c; }, '1 trailing bytes after the objects'],
  ['a constraint naming no point', (b) => changed(b, (c) => u32(c, constraintsat(c), 100000)), 'constraint 0 names no point of the snapshot'],
  ['longer than any world', () => new Uint8Array(13216101), "13216101 bytes, more than the largest world's snapshot (13216100)"],
];

for (const [what, make, reason] of badbytes) {
  test(`refused: ${what}`, () => {
    const world = sceneworld(20);
    const before = world.snapshot();
    const bytes = make(before);
    assert.throws(() => world.restore(bytes), (error) => error.constructor === Error &&
      (typeof reason === 'string' ? error.message === reason : reason.test(error.message)), String(reason));
    assert.deepEqual(world.snapshot(), before, 'the world is as it was');
    world.step(1);  // and steps on
    world.free();
  });
}

test('the longest snapshot the decoder can take is still copied in', () => {
  // Full tables with as many loose points as their constraints and segments name: the size is
  // allowed, so it reaches the decoder, whose reason (here the header's) comes back.
  const world = new physics.World();
  assert.throws(() => world.restore(new Uint8Array(13216100)), { message: 'not a world snapshot (the first four bytes are not PFSN)' });
  world.free();
});
