// The package's API call by call: what each does to the world, and the one-line error each
// bad argument gets, with nothing changed by a refused call.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { pairworld, physics, snapshotlayout, u32at } from './physics.js';

const f32 = Math.fround;

describe('parameters', () => {
  // Name, initial value, a value to set, what reads back (floats are kept as floats).
  const parameters = [
    ['gravx', 0, 0.1, f32(0.1)], ['gravy', f32(0.07), -2.5, -2.5], ['damping', 1, 0.99, f32(0.99)],
    ['contactpush', 1, 0.5, 0.5], ['iterations', 10, 1000, 1000], ['maxdiameter', 0],
    ['worldleft', 0, -100, -100], ['worldright', 0, 850, 850], ['worldtop', 0, -2147483648, -2147483648],
    ['worldbottom', 0, 2147483647, 2147483647], ['activeleft', 0, -7, -7], ['activeright', 0, 7, 7],
    ['activetop', 0, 1, 1], ['activebottom', 0, 2, 2],
  ];

  test('a new world has the library initial values', () => {
    const world = new physics.World();
    for (const [name, initial] of parameters) assert.equal(world[name], initial, name);
    assert.equal(world.stepmethod, 'fast');
    assert.deepEqual([world.pointCount, world.constraintCount, world.segmentCount], [0, 0, 0]);
    world.free();
  });

  test('each one set reaches its own place in the world', () => {
    for (const [index, [name, , value, back]] of parameters.entries()) {
      if (value === undefined) continue;
      const world = new physics.World();
      world[name] = value;
      assert.equal(world[name], back, name);
      // The snapshot's header holds the parameters in this order: the value lands in its slot.
      const view = new DataView(world.snapshot().buffer);
      const at = snapshotlayout.parameters + 4 * index;
      const stored = index < 4 ? view.getFloat32(at, true) : view.getInt32(at, true);
      assert.equal(stored, back, `${name} in the snapshot`);
      world.free();
    }
  });

  test('the step method', () => {
    const world = new physics.World();
    world.stepmethod = 'reference';
    assert.equal(world.stepmethod, 'reference');
    assert.equal(u32at(world.snapshot(), snapshotlayout.stepmethod), 1);
    world.stepmethod = 'fast';
    assert.equal(world.stepmethod, 'fast');
    world.free();
  });

  test('maxdiameter follows the radii that addPoint makes, not setRadius', () => {
    const world = new physics.World();
    world.addPoint(0, 0, 11, 1, 1, 1, 0, 0, 0);
    assert.equal(world.maxdiameter, 23);
    world.addPoint(0, 0, 2.7, 1, 1, 1, 0, 0, 0);
    assert.equal(world.maxdiameter, 23);
    world.setRadius(1, 40);
    assert.equal(world.maxdiameter, 23);
    world.free();
  });
});

describe('objects', () => {
  test('addPoint gives the library point, the velocity terms of opposite sign', () => {
    const world = new physics.World();
    assert.equal(world.addPoint(100, 50, 11, 0.7, 5, 1, 2, -1, 0.1), 0);
    assert.equal(world.addPoint(1, 2, 3, 4, -6, 2, 0, 0, 0), 1);
    assert.deepEqual(world.point(0), {
      X: 100, Y: 50, OX: 102, OY: 49, VX: 0, VY: 0, Siz: 11, Collided: 0, ID: 5, mass: f32(0.7),
      active: 1, fricap: 1, friccr: f32(0.1), done: 0, hidden: 1, ghost: 0, angle: 0, alph: 1,
      sclx: 1, scly: 1, r: 255, g: 255, b: 255, blendmode: 3,
    });
    assert.deepEqual([world.point(1).ID, world.point(1).active], [-6, 2]);
    // With no gravity and nothing in the way, the first step moves it by (-vx, -vy).
    world.gravy = 0;
    world.worldleft = world.activeleft = world.worldtop = world.activetop = -1000;
    world.worldright = world.activeright = world.worldbottom = world.activebottom = 1000;
    world.step(1);
    assert.deepEqual([world.point(0).X, world.point(0).Y], [98, 51]);
    world.free();
  });

  test('addSegment adds its two fixed end points first', () => {
    const world = new physics.World();
    world.addPoint(5, 5, 1, 1, 1, 1, 0, 0, 0);
    assert.equal(world.addSegment(0, 600, 800, 610, 0.3), 0);
    assert.deepEqual([world.pointCount, world.segmentCount], [3, 1]);
    for (const [slot, x, y] of [[1, 0, 600], [2, 800, 610]]) {
      const end = world.point(slot);
      assert.deepEqual([end.X, end.Y, end.active, end.Siz, end.mass, end.ID], [x, y, 0, 0, 1, 0]);
    }
    world.free();
  });

  test('addConstraint holds its points at a given length, or at their distance for a negative one', () => {
    const world = new physics.World();
    world.gravy = 0;
    world.worldright = world.activeright = world.worldbottom = world.activebottom = 1000;
    for (const [x, y] of [[100, 100], [130, 140], [500, 500], [600, 500]]) world.addPoint(x, y, 1, 1, 1, 1, 0, 0, 0);
    assert.equal(world.addConstraint(0, 1, 1, -1), 0);
    assert.equal(world.addConstraint(2, 3, 1, 40), 1);
    world.step(200);
    const distance = (a, b) => Math.hypot(world.point(a).X - world.point(b).X, world.point(a).Y - world.point(b).Y);
    assert.ok(Math.abs(distance(0, 1) - 50) < 1e-3, `${distance(0, 1)}`);
    assert.ok(Math.abs(distance(2, 3) - 40) < 1e-3, `${distance(2, 3)}`);
    world.free();
  });

  // Each remove, in an order whose moved slots are known: [call, slot, moved from, counts after].
  test('removals are swap-removals that name the slot moved from', () => {
    const world = pairworld();  // points: floor ends 0, 1, the pair 2, 3; one constraint, one segment
    world.addPoint(700, 100, 5, 1, 2, 1, 0, 0, 0);  // point 4
    world.addConstraint(2, 4, 1, -1);              // constraint 1
    world.addSegment(0, 0, 0, 600, 0);             // segment 1, points 5 and 6
    const cases = [
      ['removePoint', 2, 6, [6, 2, 2]], ['removePoint', 5, -1, [5, 2, 2]],
      ['removeConstraint', 0, 1, [5, 1, 2]], ['removeConstraint', 0, -1, [5, 0, 2]],
      ['removeSegment', 0, 1, [5, 0, 1]], ['removeSegment', 0, -1, [5, 0, 0]],
    ];
    for (const [call, slot, moved, counts] of cases) {
      const x = world.pointCount > 0 ? world.point(world.pointCount - 1).X : 0;
      assert.equal(world[call](slot), moved, `${call}(${slot})`);
      assert.deepEqual([world.pointCount, world.constraintCount, world.segmentCount], counts, `${call}(${slot})`);
      if (call === 'removePoint' && moved >= 0) assert.equal(world.point(slot).X, x, 'the last point took the slot');
    }
    world.free();
  });

  test('a removed point that a constraint holds moves on as a loose point', () => {
    const world = pairworld();
    world.removePoint(3);
    const bytes = world.snapshot();
    assert.deepEqual([u32at(bytes, snapshotlayout.slots), u32at(bytes, snapshotlayout.loose)], [3, 1]);
    // The loose point is no longer integrated, but the constraint still moves it: slot 2 falls
    // and swings under it, held at the pair's distance of 30.
    world.step(300);
    const loose = new DataView(world.snapshot().buffer, snapshotlayout.points + 96 * 3);
    const [x, y] = [loose.getFloat32(0, true), loose.getFloat32(4, true)];
    assert.notDeepEqual([x, y], [130, 100], 'the loose point moved');
    const distance = Math.hypot(x - world.point(2).X, y - world.point(2).Y);
    assert.ok(Math.abs(distance - 30) < 0.5, `${distance}`);
    world.free();
  });
});

describe('stepping and reading', () => {
  test('step(0) changes nothing; step(3) is three step(1)', () => {
    const [a, b] = [pairworld(), pairworld()];
    const before = a.checksum();
    a.step(0);
    assert.equal(a.checksum(), before);
    a.step(3);
    for (let i = 0; i < 3; ++i) b.step(1);
    assert.equal(a.checksum(), b.checksum());
    assert.notEqual(a.checksum(), before);
    a.free();
    b.free();
  });

  test('positions gives every point in slot order, into a new array or the one given', () => {
    const world = pairworld();
    world.step(10);
    const fresh = world.positions();
    assert.ok(fresh instanceof Float32Array);
    assert.equal(fresh.length, 8);
    for (let slot = 0; slot < 4; ++slot) assert.deepEqual([fresh[2 * slot], fresh[2 * slot + 1]], [world.point(slot).X, world.point(slot).Y]);
    const out = new Float32Array(12).fill(-1);
    assert.equal(world.positions(out), out);
    assert.deepEqual([...out], [...fresh, -1, -1, -1, -1]);
    world.free();
  });

  test('the setters change what they name', () => {
    const world = pairworld();
    world.setPosition(2, 10, 20);
    assert.deepEqual([world.point(2).X, world.point(2).Y, world.point(2).OX, world.point(2).OY], [10, 20, 100, 100]);
    world.setVelocity(2, 2, -3);
    assert.deepEqual([world.point(2).OX, world.point(2).OY], [8, 23]);
    world.setMass(2, 0.25);
    world.setRadius(2, 4.5);
    world.setFriction(2, 0.3);
    const p = world.point(2);
    assert.deepEqual([p.mass, p.Siz, p.friccr], [0.25, 4.5, f32(0.3)]);
    for (const [call, field] of [['setActive', 'active'], ['setGhost', 'ghost']]) {
      world[call](3, call === 'setGhost');
      assert.equal(world.point(3)[field], call === 'setGhost' ? 1 : 0, call);
      world[call](3, call !== 'setGhost');
      assert.equal(world.point(3)[field], call === 'setGhost' ? 0 : 1, call);
    }
    world.free();
  });

  test('checksum is 16 lowercase hex digits that tell worlds apart by one bit', () => {
    const [a, b] = [pairworld(), pairworld()];
    assert.match(a.checksum(), /^[0-9a-f]{16}$/);
    assert.equal(a.checksum(), b.checksum());
    b.setPosition(2, 100, f32(100 + 2 ** -17));  // the next float above 100
    assert.notEqual(a.checksum(), b.checksum());
    a.free();
    b.free();
  });

  test('numbers beyond reason step without harm', () => {
    const world = pairworld();
    world.addPoint(NaN, Infinity, 1e30, -1, 3, 1, -Infinity, NaN, 1e38);
    world.addPoint(-1e38, 1e38, 0, 0, 4, 1, 0, 0, 0);
    world.addConstraint(4, 5, 0, -1);
    world.addConstraint(2, 4, NaN, Infinity);
    world.gravx = Infinity;
    world.step(20);
    assert.match(world.checksum(), /^[0-9a-f]{16}$/);
    assert.equal(world.positions().length, 12);
    world.free();
  });
});

describe('bad arguments', () => {
  // [what is called, the call, the error's class, its message].
  const cases = [
    ['addPoint, a string', (w) => w.addPoint('1', 0, 1, 1, 1, 1, 0, 0, 0), TypeError, 'addPoint: x must be a number, not "1"'],
    ['addPoint, too few', (w) => w.addPoint(1, 2, 3), TypeError, 'addPoint: mass must be a number, not undefined'],
    ['addPoint, a fractional id', (w) => w.addPoint(0, 0, 1, 1, 1.5, 1, 0, 0, 0), RangeError, 'addPoint: id must be an integer from -2147483648 to 2147483647, not 1.5'],
    ['addPoint, active past an int', (w) => w.addPoint(0, 0, 1, 1, 1, 2 ** 31, 0, 0, 0), RangeError, 'addPoint: active must be an integer from -2147483648 to 2147483647, not 2147483648'],
    ['addPoint, a boolean', (w) => w.addPoint(0, 0, 1, 1, 1, true, 0, 0, 0), TypeError, 'addPoint: active must be a number, not true'],
    ['addPoint, a big integer', (w) => w.addPoint(0, 0, 1n, 1, 1, 1, 0, 0, 0), TypeError, 'addPoint: radius must be a number, not 1'],
    ['addConstraint, a slot past the points', (w) => w.addConstraint(2, 4, 1, -1), RangeError, 'addConstraint: b 4 is not a point slot (the world has 4 points)'],
    ['addConstraint, a negative slot', (w) => w.addConstraint(-1, 2, 1, -1), RangeError, 'addConstraint: a -1 is not a point slot (the world has 4 points)'],
    ['addConstraint, NaN', (w) => w.addConstraint(NaN, 2, 1, -1), RangeError, 'addConstraint: a NaN is not a point slot (the world has 4 points)'],
    ['addConstraint, a string slot', (w) => w.addConstraint('0', 2, 1, -1), TypeError, 'addConstraint: a must be a number, not "0"'],
    ['addConstraint, no length', (w) => w.addConstraint(2, 3, 1), TypeError, 'addConstraint: length must be a number, not undefined'],
    ['addSegment, an object', (w) => w.addSegment(0, 0, {}, 0, 0), TypeError, 'addSegment: x2 must be a number, not an object ([object Object])'],
    ['removePoint', (w) => w.removePoint(4), RangeError, 'removePoint: slot 4 is not a point slot (the world has 4 points)'],
    ['removeConstraint', (w) => w.removeConstraint(1), RangeError, 'removeConstraint: slot 1 is not a constraint slot (the world has 1 constraints)'],
    ['removeSegment', (w) => w.removeSegment(0.5), RangeError, 'removeSegment: slot 0.5 is not a segment slot (the world has 1 segments)'],
    ['step, negative', (w) => w.step(-1), RangeError, 'step: n must be an integer from 0 to 2147483647, not -1'],
    ['step, fractional', (w) => w.step(1.5), RangeError, 'step: n must be an integer from 0 to 2147483647, not 1.5'],
    ['step, a string', (w) => w.step('1'), TypeError, 'step: n must be a number, not "1"'],
    ['step, nothing', (w) => w.step(), TypeError, 'step: n must be a number, not undefined'],
    ['positions, another array', (w) => w.positions(new Float64Array(8)), TypeError, 'positions: out must be a Float32Array, not an object ([object Float64Array])'],
    ['positions, too short', (w) => w.positions(new Float32Array(7)), RangeError, "positions: out has room for 7 numbers, the world's points take 8"],
    ['point', (w) => w.point(9), RangeError, 'point: slot 9 is not a point slot (the world has 4 points)'],
    ['setPosition, a bad slot', (w) => w.setPosition(4, 0, 0), RangeError, 'setPosition: slot 4 is not a point slot (the world has 4 points)'],
    ['setPosition, null', (w) => w.setPosition(2, null, 0), TypeError, 'setPosition: x must be a number, not null'],
    ['setVelocity', (w) => w.setVelocity(2, 0, [1]), TypeError, 'setVelocity: vy must be a number, not an array'],
    ['setMass', (w) => w.setMass(2, '1'), TypeError, 'setMass: mass must be a number, not "1"'],
    ['setRadius', (w) => w.setRadius(-2, 1), RangeError, 'setRadius: slot -2 is not a point slot (the world has 4 points)'],
    ['setFriction', (w) => w.setFriction(2), TypeError, 'setFriction: friction must be a number, not undefined'],
    ['setActive, a number', (w) => w.setActive(2, 1), TypeError, 'setActive: active must be true or false, not 1'],
    ['setGhost, nothing', (w) => w.setGhost(2), TypeError, 'setGhost: ghost must be true or false, not undefined'],
    ['restore, a string', (w) => w.restore('PFSN'), TypeError, 'restore: bytes must be a Uint8Array, not "PFSN"'],
    ['restore, an ArrayBuffer', (w) => w.restore(new ArrayBuffer(100)), TypeError, 'restore: bytes must be a Uint8Array, not an object ([object ArrayBuffer])'],
    ['gravy, a string', (w) => { w.gravy = '0.1'; }, TypeError, 'gravy: the value must be a number, not "0.1"'],
    ['iterations, past a snapshot', (w) => { w.iterations = 1001; }, RangeError, 'iterations: the value must be an integer from 0 to 1000, not 1001'],
    ['iterations, negative', (w) => { w.iterations = -1; }, RangeError, 'iterations: the value must be an integer from 0 to 1000, not -1'],
    ['worldleft, fractional', (w) => { w.worldleft = 0.5; }, RangeError, 'worldleft: the value must be an integer from -2147483648 to 2147483647, not 0.5'],
    ['activebottom, past an int', (w) => { w.activebottom = 2 ** 31; }, RangeError, 'activebottom: the value must be an integer from -2147483648 to 2147483647, not 2147483648'],
    ['maxdiameter', (w) => { w.maxdiameter = 100; }, TypeError, 'maxdiameter is read-only'],
    ['pointCount', (w) => { w.pointCount = 0; }, TypeError, 'pointCount is read-only'],
    ['stepmethod, unknown', (w) => { w.stepmethod = 'slow'; }, RangeError, `stepmethod must be 'fast' or 'reference', not "slow"`],
    ['stepmethod, a number', (w) => { w.stepmethod = 1; }, TypeError, `stepmethod must be 'fast' or 'reference', not 1`],
  ];
  for (const [what, call, type, message] of cases) {
    test(what, () => {
      const world = pairworld();
      const before = world.snapshot();
      assert.throws(() => call(world), (error) => error.constructor === type && error.message === message,
        `${type.name}: ${message}`);
      assert.deepEqual(world.snapshot(), before, 'the world is as it was');
      world.free();
    });
  }

  test('full tables refuse more, and a segment needs room for its points', () => {
    const world = new physics.World();
    const { points, constraints } = physics.capacity;
    for (let i = 0; i < points - 1; ++i) world.addPoint(i, 0, 1, 1, i, 1, 0, 0, 0);
    assert.throws(() => world.addSegment(0, 0, 1, 1, 0),
      { name: 'RangeError', message: `addSegment: the world has no room for 2 more points (${points - 1} of ${points})` });
    world.addPoint(0, 0, 1, 1, 0, 1, 0, 0, 0);
    assert.throws(() => world.addPoint(0, 0, 1, 1, 0, 1, 0, 0, 0),
      { name: 'RangeError', message: `addPoint: the world has no room for another point (${points} of ${points})` });
    for (let i = 0; i < constraints; ++i) world.addConstraint(i, (i + 1) % points, 1, -1);
    assert.throws(() => world.addConstraint(0, 1, 1, -1),
      { name: 'RangeError', message: `addConstraint: the world has no room for another constraint (${constraints} of ${constraints})` });
    assert.deepEqual([world.pointCount, world.constraintCount, world.segmentCount], [points, constraints, 0]);
    world.free();

    const walls = new physics.World();
    const { segments } = physics.capacity;
    for (let i = 0; i < segments; ++i) walls.addSegment(i, 0, i, 10, 0);
    assert.throws(() => walls.addSegment(0, 0, 1, 1, 0),
      { name: 'RangeError', message: `addSegment: the world has no room for another segment (${segments} of ${segments})` });
    assert.deepEqual([walls.pointCount, walls.segmentCount], [2 * segments, segments]);
    walls.free();
  });

  test('a freed world throws on every use, and freeing again does nothing', () => {
    const world = pairworld();
    world.free();
    world.free();
    const uses = [
      ['step', (w) => w.step(1)], ['checksum', (w) => w.checksum()], ['addPoint', (w) => w.addPoint(0, 0, 1, 1, 1, 1, 0, 0, 0)],
      ['point', (w) => w.point(0)], ['positions', (w) => w.positions()], ['snapshot', (w) => w.snapshot()],
      ['restore', (w) => w.restore(new Uint8Array(0))], ['removePoint', (w) => w.removePoint(0)],
      ['setMass', (w) => w.setMass(0, 1)], ['gravy', (w) => w.gravy], ['iterations', (w) => { w.iterations = 3; }],
      ['stepmethod', (w) => w.stepmethod], ['pointCount', (w) => w.pointCount],
    ];
    for (const [where, use] of uses) {
      assert.throws(() => use(world), { name: 'Error', message: `${where}: the world was freed` }, where);
    }
  });
});

test('loadPhysics instantiates once', async () => {
  const { loadPhysics } = await import('./physics.js');
  assert.equal(await loadPhysics(), physics);
  assert.deepEqual(physics.capacity, { points: 40000, constraints: 40000, segments: 4000 });
  assert.ok(Object.isFrozen(physics));
});
