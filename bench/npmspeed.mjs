// The npm package's step against the native build's: piles of 25, 200 and 888 of the game's
// ducks dropped into a pond, built through the package in node and by the game's own code in
// pondfall-pilesteps, which must give the very same world (their checksums are compared after
// every round). Each round steps both from the same moment, one after the other, in turns, so
// both go through the same minutes of a busy machine; the ratio of each round is reported with
// its median and its spread. Not a test: it measures, it never fails. Run by bench/npmspeed.sh.
//
//   node bench/npmspeed.mjs [DUCKS ...]        (default 25 200 888)
import { spawn } from 'node:child_process';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { addDuck, addPond } from '../examples/web/ducks.js';

const source = path.resolve(fileURLToPath(import.meta.url), '../..');
const packagedir = process.env.PONDFALL_PACKAGE ?? path.join(source, 'build/package');
const native = process.env.PONDFALL_PILESTEPS ?? path.join(source, 'build/bench/bin/pondfall-pilesteps');
const { loadPhysics } = await import(pathToFileURL(path.join(packagedir, 'index.js')));

const rounds = 15;
// Steps a round, so that every round takes a good part of a second.
const roundsteps = { 25: 2000, 200: 200, 888: 50 };
const settle = 200;  // steps after the drop: the pile has landed and is settling

// The pile: ducks 70 pixels apart in a square block whose lowest row starts 200 pixels above
// the floor of a pond just as wide.
function pile(ducks) {
  const columns = Math.ceil(Math.sqrt(ducks));
  const rows = Math.ceil(ducks / columns);
  const pond = { width: columns * 70, height: rows * 70 + 300 };
  const corners = Array.from({ length: ducks }, (_, i) => [(i % columns) * 70 + 6, pond.height - 260 - Math.floor(i / columns) * 70]);
  return { pond, corners };
}

// The native program, a line of answer for each command that has one.
function nativeprogram() {
  const child = spawn(native, [], { stdio: ['pipe', 'pipe', 'inherit'] });
  const lines = readline.createInterface({ input: child.stdout })[Symbol.asyncIterator]();
  return {
    send: (line) => child.stdin.write(`${line}\n`),
    answer: async () => (await lines.next()).value,
    close: () => child.stdin.end(),
  };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function measure(physics, program, ducks) {
  const { pond, corners } = pile(ducks);
  const world = new physics.World();
  addPond(world, pond.width, pond.height);
  program.send(`pond ${pond.width} ${pond.height}`);
  corners.forEach(([x, y], i) => {
    addDuck(world, x, y, 5 + i);
    program.send(`duck ${x} ${y}`);
  });
  world.step(settle);
  program.send(`step ${settle}`);
  const built = await program.answer();
  if (built !== world.checksum()) throw new Error(`${ducks} ducks: the package built ${world.checksum()}, the native build ${built}`);
  program.send('save');
  const kept = world.snapshot();

  const n = roundsteps[ducks] ?? 30;
  const times = { native: [], package: [] };
  const timepackage = () => {
    world.restore(kept);
    const start = performance.now();
    world.step(n);
    times.package.push(((performance.now() - start) * 1000) / n);
    return world.checksum();
  };
  const timenative = async () => {
    program.send(`time ${n}`);
    const [microseconds, checksum] = (await program.answer()).split(' ');
    times.native.push(Number(microseconds));
    return checksum;
  };
  for (let round = 0; round < rounds; ++round) {
    // Turn about: odd rounds start with the package, even ones with the native build.
    const [first, second] = round % 2 ? [timepackage(), await timenative()] : [await timenative(), timepackage()];
    if (first !== second) throw new Error(`${ducks} ducks: the two builds stepped to other worlds (${first}, ${second})`);
  }
  world.free();
  const ratios = times.package.map((t, i) => t / times.native[i]);
  return { ducks, points: 10 * ducks + 6, n, native: median(times.native), package: median(times.package), ratios };
}

const physics = await loadPhysics();
const program = nativeprogram();
const sizes = process.argv.length > 2 ? process.argv.slice(2).map(Number) : [25, 200, 888];
console.log(`one step, microseconds: the median of ${rounds} rounds taken in turns; each round's ratio package / native`);
console.log('ducks  points  steps a round    native   package   ratio (median, lowest to highest)');
for (const ducks of sizes) {
  const r = await measure(physics, program, ducks);
  console.log(`${String(r.ducks).padStart(5)}  ${String(r.points).padStart(6)}  ${String(r.n).padStart(13)}  ${r.native.toFixed(1).padStart(8)}  ${r.package.toFixed(1).padStart(8)}   ${median(r.ratios).toFixed(2)} x (${Math.min(...r.ratios).toFixed(2)} to ${Math.max(...r.ratios).toFixed(2)})`);
}
program.close();
