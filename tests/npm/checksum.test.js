// The same bits as the native build: the recorded scenes built through the package, and the
// snapshot fixture restored through it, reach exactly the checksums that the native scene
// checksum program (tests/consumer/main.cpp, PONDFALL_SCENECHECKSUM) prints for them; and the
// package encodes the fixture's world to the fixture's very bytes.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { fixture, physics, source } from './physics.js';
import { buildsnapshotscene, checksums } from './scene.js';

const native = process.env.PONDFALL_SCENECHECKSUM ?? path.join(source, 'build/release/bin/scenechecksum');

test('the scenes and the fixture give the native checksums', () => {
  const printed = execFileSync(native, ['--snapshot', fixture], { encoding: 'utf8' }).trim().split('\n');
  assert.equal(printed.length, 4);
  assert.deepEqual(checksums(physics, fs.readFileSync(fixture)), printed);
});

test("the fixture's world encodes to the fixture's bytes", () => {
  const world = new physics.World();
  buildsnapshotscene(world);
  assert.deepEqual(world.snapshot(), new Uint8Array(fs.readFileSync(fixture)));
  world.free();
});
