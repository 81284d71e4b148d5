// Memory used up: the module's memory grows to its limit of 2 GB, and when an allocation fails
// there the package says so in one line and is not used again (its own state is then unsound),
// rather than going on in a broken module. A file of its own, since the module stops in it.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { fullsnapshot, pairworld, physics } from './physics.js';

test('when the memory runs out the package stops with its reason', () => {
  const stopped = { name: 'Error', message: 'pondfall-physics ran out of memory and has stopped: free the worlds no longer used' };
  const survivor = pairworld();
  const full = fullsnapshot();
  const kept = [];
  assert.throws(() => {
    for (;;) {
      kept.push(new physics.World());
      kept[kept.length - 1].restore(full);
    }
  }, stopped);
  assert.ok(kept.length > 50, `only ${kept.length} full worlds fitted`);
  assert.throws(() => survivor.step(1), stopped);
  assert.throws(() => new physics.World(), stopped);
  for (const world of [survivor, ...kept]) world.free();
});
