// Checked by tsc against the package's index.d.ts (typecheck.js): every call typed as a user
// would write it, and the mistakes the types must catch, each marked as an expected error.
import { loadPhysics, type Physics, type Point, type StepMethod, type World } from 'pondfall-physics';

const physics: Physics = await loadPhysics();
const world: World = new physics.World();
const most: number = physics.capacity.points + physics.capacity.constraints + physics.capacity.segments;

world.gravx = world.gravy + world.damping + world.contactpush;
world.iterations = world.maxdiameter;
world.worldleft = world.worldright = world.worldtop = world.worldbottom = 0;
world.activeleft = world.activeright = world.activetop = world.activebottom = most;
const method: StepMethod = world.stepmethod;
world.stepmethod = method === 'fast' ? 'reference' : 'fast';

const a: number = world.addPoint(0, 0, 11, 1, 1, 1, 0, 0, 0.1);
const b: number = world.addPoint(30, 0, 11, 1, 1, 1, 0, 0, 0.1);
const link: number = world.addConstraint(a, b, 1, -1);
const wall: number = world.addSegment(0, 600, 800, 600, 0);
const counts: number[] = [world.pointCount, world.constraintCount, world.segmentCount];
world.step(60);
const out: Float32Array = world.positions(world.positions());
const point: Point = world.point(a);
const fields: number[] = [point.X, point.Y, point.OX, point.OY, point.VX, point.VY, point.Siz, point.Collided, point.ID,
  point.mass, point.active, point.fricap, point.friccr, point.done, point.hidden, point.ghost, point.angle, point.alph,
  point.sclx, point.scly, point.r, point.g, point.b, point.blendmode];
world.setPosition(a, 1, 2);
world.setVelocity(a, 1, 2);
world.setMass(a, 1);
world.setRadius(a, 5);
world.setFriction(a, 0);
world.setActive(a, false);
world.setGhost(b, true);
const sum: string = world.checksum();
const bytes: Uint8Array = world.snapshot();
world.restore(bytes);
const moved: number[] = [world.removeConstraint(link), world.removeSegment(wall), world.removePoint(b)];
world.free();

// @ts-expect-error the step method is one of two names
world.stepmethod = 'slow';
// @ts-expect-error maxdiameter is read-only
world.maxdiameter = 3;
// @ts-expect-error the counts are read-only
world.pointCount = 0;
// @ts-expect-error addPoint takes all nine arguments of the library's point
world.addPoint(0, 0, 11);
// @ts-expect-error activity is a boolean
world.setActive(a, 1);
// @ts-expect-error a point's fields have the library's names
point.x;
// @ts-expect-error positions fills a Float32Array
world.positions(new Float64Array(4));
// @ts-expect-error restore takes bytes
world.restore('PFSN');
// @ts-expect-error the capacities are read-only
physics.capacity.points = 1;
// @ts-expect-error the checksum is a string
const wrong: number = world.checksum();

export { counts, fields, moved, out, sum, wrong };
