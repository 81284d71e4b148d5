// pondfall-physics: a soft-body world of point masses, distance constraints and wall segments,
// stepped in WebAssembly with the same bits on every machine. README.md documents every call,
// index.d.ts gives their types.
//
// The WebAssembly lies beside this file and is found from its address, in node and in a browser
// alike. Every argument is checked here before it crosses: the WebAssembly trusts its caller.

const wasmaddress = new URL('./pondfall-physics.wasm', import.meta.url);

// The tables, by the numbers the WebAssembly gives them, and what their objects are called.
const POINTS = 0;
const CONSTRAINTS = 1;
const SEGMENTS = 2;
const objectnames = ['point', 'constraint', 'segment'];

// The world parameters in the WebAssembly's order (the library's list of them), each with the
// values it takes.
const parameters = [
  ['gravx', 'float'], ['gravy', 'float'], ['damping', 'float'], ['contactpush', 'float'],
  ['iterations', 'iterations'], ['maxdiameter', 'readonly'],
  ['worldleft', 'int'], ['worldright', 'int'], ['worldtop', 'int'], ['worldbottom', 'int'],
  ['activeleft', 'int'], ['activeright', 'int'], ['activetop', 'int'], ['activebottom', 'int'],
];

// A point's fields in the order of a snapshot's point record, each a float or an int.
const pointfields = [
  ['X', 'f'], ['Y', 'f'], ['OX', 'f'], ['OY', 'f'], ['VX', 'f'], ['VY', 'f'], ['Siz', 'f'],
  ['Collided', 'i'], ['ID', 'i'], ['mass', 'f'], ['active', 'i'], ['fricap', 'f'], ['friccr', 'f'],
  ['done', 'i'], ['hidden', 'i'], ['ghost', 'i'], ['angle', 'f'], ['alph', 'f'], ['sclx', 'f'],
  ['scly', 'f'], ['r', 'i'], ['g', 'i'], ['b', 'i'], ['blendmode', 'i'],
];

const stepmethods = ['fast', 'reference'];
const leastint = -2147483648;
const mostint = 2147483647;

function describe(value) {
  if (typeof value === 'string') return JSON.stringify(value);
  if (typeof value === 'number' || typeof value === 'boolean' || typeof value === 'bigint') return String(value);
  if (value === null) return 'null';
  if (Array.isArray(value)) return 'an array';
  return typeof value === 'object' ? `an object (${Object.prototype.toString.call(value)})` : typeof value;
}

function number(where, name, value) {
  if (typeof value !== 'number') throw new TypeError(`${where}: ${name} must be a number, not ${describe(value)}`);
  return value;
}

function integer(where, name, value, least, most) {
  number(where, name, value);
  if (!Number.isInteger(value) || value < least || value > most) {
    throw new RangeError(`${where}: ${name} must be an integer from ${least} to ${most}, not ${value}`);
  }
  return value;
}

function boolean(where, name, value) {
  if (typeof value !== 'boolean') throw new TypeError(`${where}: ${name} must be true or false, not ${describe(value)}`);
  return value;
}

// Every argument named in `values` a number (any: the library steps NaN and infinities as they
// are), or an int, for the WebAssembly's float and int arguments.
function floats(where, values) {
  for (const [name, value] of Object.entries(values)) number(where, name, value);
}

function ints(where, values) {
  for (const [name, value] of Object.entries(values)) integer(where, name, value, leastint, mostint);
}

function readonly(name) {
  throw new TypeError(`${name} is read-only`);
}

// The physics of one instantiated module: its World class and the tables' capacities.
// `stopped` tells why the module stopped, once it has: nothing of it is used again.
function physicsof(exports, stopped) {
  const memory = exports.memory;
  const longest = exports.longest();
  const mostiterations = exports.mostiterations();
  const capacities = [POINTS, CONSTRAINTS, SEGMENTS].map((table) => exports.capacity(table));

  // The memory's buffer is read after every call that may have grown it, never before.
  const text = (at, length) => new TextDecoder().decode(new Uint8Array(memory.buffer, at, length));
  const cstring = (at) => text(at, new Uint8Array(memory.buffer, at).indexOf(0));

  function parametervalue(name, kind, value) {
    if (kind === 'readonly') readonly(name);
    if (kind === 'iterations') return integer(name, 'the value', value, 0, mostiterations);
    if (kind === 'int') return integer(name, 'the value', value, leastint, mostint);
    return number(name, 'the value', value);
  }

  class World {
    #handle;

    constructor() {
      if (stopped()) throw new Error(stopped());
      this.#handle = exports.makeworld();
    }

    // Gives the world's memory back; the world is of no use afterwards. Freeing again does
    // nothing, and neither does freeing in a module that has stopped.
    free() {
      if (this.#handle && !stopped()) exports.freeworld(this.#handle);
      this.#handle = 0;
    }

    #use(where) {
      if (stopped()) throw new Error(stopped());
      if (!this.#handle) throw new Error(`${where}: the world was freed`);
      return this.#handle;
    }

    #count(table) {
      return exports.count(this.#use(`${objectnames[table]}Count`), table);
    }

    // A slot that is live in the table.
    #slot(where, name, table, slot) {
      const count = this.#count(table);
      number(where, name, slot);
      if (!Number.isInteger(slot) || slot < 0 || slot >= count) {
        throw new RangeError(`${where}: ${name} ${slot} is not a ${objectnames[table]} slot (the world has ${count} ${objectnames[table]}s)`);
      }
      return slot;
    }

    // The handle, once the table has room for `more` objects.
    #room(where, table, more) {
      const handle = this.#use(where);
      const count = this.#count(table);
      if (count + more > capacities[table]) {
        const what = more === 1 ? `another ${objectnames[table]}` : `${more} more ${objectnames[table]}s`;
        throw new RangeError(`${where}: the world has no room for ${what} (${count} of ${capacities[table]})`);
      }
      return handle;
    }

    get pointCount() { return this.#count(POINTS); }
    set pointCount(_) { readonly('pointCount'); }
    get constraintCount() { return this.#count(CONSTRAINTS); }
    set constraintCount(_) { readonly('constraintCount'); }
    get segmentCount() { return this.#count(SEGMENTS); }
    set segmentCount(_) { readonly('segmentCount'); }

    get stepmethod() {
      return stepmethods[exports.stepmethod(this.#use('stepmethod'))];
    }

    set stepmethod(method) {
      const handle = this.#use('stepmethod');
      if (typeof method !== 'string') throw new TypeError(`stepmethod must be 'fast' or 'reference', not ${describe(method)}`);
      if (!stepmethods.includes(method)) throw new RangeError(`stepmethod must be 'fast' or 'reference', not ${describe(method)}`);
      exports.setstepmethod(handle, stepmethods.indexOf(method));
    }

    static {
      for (const [which, [name, kind]] of parameters.entries()) {
        Object.defineProperty(this.prototype, name, {
          get() { return exports.parameter(this.#use(name), which); },
          set(value) { exports.setparameter(this.#use(name), which, parametervalue(name, kind, value)); },
        });
      }
    }

    addPoint(x, y, radius, mass, id, active, vx, vy, friction) {
      const handle = this.#room('addPoint', POINTS, 1);
      floats('addPoint', { x, y, radius, mass });
      ints('addPoint', { id, active });
      floats('addPoint', { vx, vy, friction });
      return exports.addpoint(handle, x, y, radius, mass, id, active, vx, vy, friction);
    }

    addConstraint(a, b, elasticity, length) {
      const handle = this.#room('addConstraint', CONSTRAINTS, 1);
      this.#slot('addConstraint', 'a', POINTS, a);
      this.#slot('addConstraint', 'b', POINTS, b);
      floats('addConstraint', { elasticity, length });
      return exports.addconstraint(handle, a, b, elasticity, length);
    }

    // The segment's two end points enter the points first.
    addSegment(x1, y1, x2, y2, friction) {
      const handle = this.#room('addSegment', SEGMENTS, 1);
      this.#room('addSegment', POINTS, 2);
      floats('addSegment', { x1, y1, x2, y2, friction });
      return exports.addsegment(handle, x1, y1, x2, y2, friction);
    }

    removePoint(slot) {
      return exports.removepoint(this.#use('removePoint'), this.#slot('removePoint', 'slot', POINTS, slot));
    }

    removeConstraint(slot) {
      return exports.removeconstraint(this.#use('removeConstraint'), this.#slot('removeConstraint', 'slot', CONSTRAINTS, slot));
    }

    removeSegment(slot) {
      return exports.removesegment(this.#use('removeSegment'), this.#slot('removeSegment', 'slot', SEGMENTS, slot));
    }

    // One crossing into the WebAssembly for all n steps.
    step(n) {
      exports.step(this.#use('step'), integer('step', 'n', n, 0, mostint));
    }

    positions(out) {
      const handle = this.#use('positions');
      const length = 2 * this.#count(POINTS);
      if (out === undefined) {
        out = new Float32Array(length);
      } else if (!(out instanceof Float32Array)) {
        throw new TypeError(`positions: out must be a Float32Array, not ${describe(out)}`);
      } else if (out.length < length) {
        throw new RangeError(`positions: out has room for ${out.length} numbers, the world's points take ${length}`);
      }
      const at = exports.positions(handle);
      out.set(new Float32Array(memory.buffer, at, length));
      return out;
    }

    point(slot) {
      const handle = this.#use('point');
      const at = exports.point(handle, this.#slot('point', 'slot', POINTS, slot));
      const record = new DataView(memory.buffer, at, 4 * pointfields.length);
      const fields = {};
      pointfields.forEach(([name, type], i) => {
        fields[name] = type === 'f' ? record.getFloat32(4 * i, true) : record.getInt32(4 * i, true);
      });
      return fields;
    }

    // Moves the point without moving its previous position: the move becomes velocity at its
    // next step, unless setVelocity follows.
    setPosition(slot, x, y) {
      const handle = this.#use('setPosition');
      this.#slot('setPosition', 'slot', POINTS, slot);
      floats('setPosition', { x, y });
      exports.setposition(handle, slot, x, y);
    }

    setVelocity(slot, vx, vy) {
      const handle = this.#use('setVelocity');
      this.#slot('setVelocity', 'slot', POINTS, slot);
      floats('setVelocity', { vx, vy });
      exports.setvelocity(handle, slot, vx, vy);
    }

    setMass(slot, mass) {
      this.#setpoint('setMass', slot, number('setMass', 'mass', mass), exports.setmass);
    }

    setRadius(slot, radius) {
      this.#setpoint('setRadius', slot, number('setRadius', 'radius', radius), exports.setradius);
    }

    setFriction(slot, friction) {
      this.#setpoint('setFriction', slot, number('setFriction', 'friction', friction), exports.setfriction);
    }

    setActive(slot, active) {
      this.#setpoint('setActive', slot, boolean('setActive', 'active', active) ? 1 : 0, exports.setactive);
    }

    setGhost(slot, ghost) {
      this.#setpoint('setGhost', slot, boolean('setGhost', 'ghost', ghost) ? 1 : 0, exports.setghost);
    }

    // One value of the point in `slot`, through the export that sets it.
    #setpoint(where, slot, value, set) {
      const handle = this.#use(where);
      set(handle, this.#slot(where, 'slot', POINTS, slot), value);
    }

    checksum() {
      return text(exports.checksum(this.#use('checksum')), 16);
    }

    snapshot() {
      const handle = this.#use('snapshot');
      const length = exports.snapshot(handle);
      return new Uint8Array(memory.buffer, exports.snapshotbytes(handle), length).slice();
    }

    restore(bytes) {
      const handle = this.#use('restore');
      if (!(bytes instanceof Uint8Array)) throw new TypeError(`restore: bytes must be a Uint8Array, not ${describe(bytes)}`);
      // Longer bytes are refused before they are copied: the WebAssembly's memory never shrinks.
      if (bytes.length > longest) throw new Error(`${bytes.length} bytes, more than the largest world's snapshot (${longest})`);
      const at = exports.snapshotroom(handle, bytes.length);
      new Uint8Array(memory.buffer, at, bytes.length).set(bytes);
      if (!exports.restore(handle)) throw new Error(cstring(exports.reason(handle)));
    }
  }

  return Object.freeze({
    World,
    capacity: Object.freeze({ points: capacities[POINTS], constraints: capacities[CONSTRAINTS], segments: capacities[SEGMENTS] }),
  });
}

// The module's bytes: read from the file beside this one in node, whose fetch takes no file
// address; fetched from beside it everywhere else.
async function wasmbytes() {
  if (wasmaddress.protocol === 'file:' && globalThis.process?.versions?.node) {
    const { readFile } = await import('node:fs/promises');
    return readFile(wasmaddress);
  }
  const response = await fetch(wasmaddress);
  if (!response.ok) throw new Error(`pondfall-physics: ${wasmaddress} could not be fetched (${response.status} ${response.statusText})`);
  return response.arrayBuffer();
}

async function instantiate() {
  let stopped = '';
  const imports = {
    // Views of the memory are made afresh after every call, so its growth needs no notice.
    env: { emscripten_notify_memory_growth() {} },
    // The library aborts only when an allocation fails, since the checks above keep it from
    // every other refusal. The abort leaves the module's own state unsound, so it is not used
    // again.
    wasi_snapshot_preview1: {
      proc_exit() {
        stopped = 'pondfall-physics ran out of memory and has stopped: free the worlds no longer used';
        throw new Error(stopped);
      },
    },
  };
  const { instance } = await WebAssembly.instantiate(await wasmbytes(), imports);
  instance.exports._initialize();
  return physicsof(instance.exports, () => stopped);
}

// The one instance of the module, made by the first call; a failed load is tried again.
let loading = null;

export function loadPhysics() {
  loading ??= instantiate().catch((error) => {
    loading = null;
    throw error;
  });
  return loading;
}
