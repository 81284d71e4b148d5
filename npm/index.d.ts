// Types of pondfall-physics. Units: lengths are pixels with y growing downward; one step is one
// unit of time, so a velocity is a displacement per step. README.md documents every call.

/** Instantiates the WebAssembly once; every later call gives the same physics. */
export function loadPhysics(): Promise<Physics>;

export interface Physics {
  /** Makes worlds: each `new World()` is empty, with the library's initial parameters. */
  readonly World: WorldConstructor;
  /** The most objects a world holds of each kind; a segment also takes two points. */
  readonly capacity: { readonly points: number; readonly constraints: number; readonly segments: number };
}

export interface WorldConstructor {
  new (): World;
}

export type StepMethod = 'fast' | 'reference';

/** Every field of one point, as the library names them (a snapshot's point record). */
export interface Point {
  /** Position. */
  X: number;
  Y: number;
  /** Previous position: the next step moves the point by (X - OX, Y - OY), damped, plus gravity. */
  OX: number;
  OY: number;
  /** The displacement its latest step applied. */
  VX: number;
  VY: number;
  /** Radius. */
  Siz: number;
  /** 1 after a wall contact. */
  Collided: number;
  /** Collision group: points of one group never touch. */
  ID: number;
  mass: number;
  /** Exactly 1: the point moves; anything else: it is fixed. */
  active: number;
  /** Factor on its velocity at its next step, lowered by contacts. */
  fricap: number;
  /** Friction it carries: taken off the fricap of every point it touches. */
  friccr: number;
  done: number;
  /** 1 = shown (for drawing only). */
  hidden: number;
  /** Non-zero: no point contacts and no wall contacts. */
  ghost: number;
  /** Appearance, never read by the physics. */
  angle: number;
  alph: number;
  sclx: number;
  scly: number;
  r: number;
  g: number;
  b: number;
  blendmode: number;
}

/**
 * One world: its points, constraints and segments, its parameters, and the step. Objects are
 * named by slot: the live ones of each kind fill slots 0 to count - 1. Bad arguments throw a
 * TypeError (not a number, not a boolean) or a RangeError (a slot that is not live, a table
 * that is full, an integer out of range).
 */
export interface World {
  /** Gives the world's memory back; any later use throws. Freeing again does nothing. */
  free(): void;

  /** Added to every moving point's x velocity each step (initially 0). */
  gravx: number;
  /** The same for y, downward (initially 0.07). */
  gravy: number;
  /** Factor on a point's displacement when its velocity is formed (initially 1). */
  damping: number;
  /** Factor on the moving point's share of a point-contact correction (initially 1). */
  contactpush: number;
  /** Relaxation passes over the constraints each step: an integer from 0 to 1000 (initially 10). */
  iterations: number;
  /** Reach of every contact test, raised by addPoint to cover twice the radius; never lowered, and not by setRadius. */
  readonly maxdiameter: number;
  /** The world box, integers (initially all 0): every active point is kept inside it. */
  worldleft: number;
  worldright: number;
  worldtop: number;
  worldbottom: number;
  /** The active region, integers (initially all 0): only points strictly inside it move and meet walls. */
  activeleft: number;
  activeright: number;
  activetop: number;
  activebottom: number;
  /** How a step finds contacts and relaxes constraints; both give the same bits (initially 'fast'). */
  stepmethod: StepMethod;

  readonly pointCount: number;
  readonly constraintCount: number;
  readonly segmentCount: number;

  /**
   * Adds a point and returns its slot. The velocity terms act with the opposite sign from
   * setVelocity: the previous position is set to (x + vx, y + vy), so the point starts moving
   * by (-vx, -vy). Raises maxdiameter to cover 2 × radius. `id` (collision group) and `active`
   * (exactly 1: moves) are integers.
   */
  addPoint(x: number, y: number, radius: number, mass: number, id: number, active: number,
           vx: number, vy: number, friction: number): number;
  /**
   * Ties the points in slots a and b to `length`, or to their current distance when `length`
   * is negative, and returns the constraint's slot. Elasticity exactly 1: soft passes, then
   * full ones; any other value divides every correction.
   */
  addConstraint(a: number, b: number, elasticity: number, length: number): number;
  /** Adds a wall from (x1, y1) to (x2, y2), first its two fixed end points (the last two point slots), and returns its slot. */
  addSegment(x1: number, y1: number, x2: number, y2: number, friction: number): number;

  /**
   * Swap-removal: the last point moves into the freed slot; returns the slot it came from, or
   * -1 when the removed point was the last. A point that constraints or a segment still hold
   * leaves the slots but is still moved by them, as a loose point.
   */
  removePoint(slot: number): number;
  /** Swap-removal of a constraint; its points stay. Returns the slot moved from, or -1. */
  removeConstraint(slot: number): number;
  /** Swap-removal of a segment; its end points stay. Returns the slot moved from, or -1. */
  removeSegment(slot: number): number;

  /** Advances the world by n steps (an integer, 0 or more). */
  step(n: number): void;
  /** x, y of every point in slot order: fills the first 2 × pointCount numbers of `out`, or a new array. */
  positions(out?: Float32Array): Float32Array;
  /** Every field of the point in `slot`, as a plain object. */
  point(slot: number): Point;

  /** Moves the point; its previous position stays, so the move becomes velocity unless setVelocity follows. */
  setPosition(slot: number, x: number, y: number): void;
  /** Gives the point the velocity (vx, vy) from its current position. */
  setVelocity(slot: number, vx: number, vy: number): void;
  setMass(slot: number, mass: number): void;
  /** Does not raise maxdiameter: a point grown past maxdiameter / 2 can miss contacts. */
  setRadius(slot: number, radius: number): void;
  /** The friction the point carries. */
  setFriction(slot: number, friction: number): void;
  /** true: the point moves; false: it is fixed. */
  setActive(slot: number, active: boolean): void;
  /** true: the point meets no other point and no wall. */
  setGhost(slot: number, ghost: boolean): void;

  /** The world's checksum as 16 lowercase hex digits: equal worlds give equal checksums on every machine. */
  checksum(): string;
  /** The whole world as the library's snapshot bytes. */
  snapshot(): Uint8Array;
  /** Makes the snapshot's world this one's; bad bytes throw an Error with the reason and change nothing. */
  restore(bytes: Uint8Array): void;
}
