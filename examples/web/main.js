// A world from pondfall-physics drawn on a canvas: the game's pond with ducks dropped into it,
// each drawn as the circles of its body points and the lines of its constraints. The world
// steps 60 times a second whatever the display's rate; a click or a tap drops another duck.
import { loadPhysics } from 'pondfall-physics';

import { addDuck, addPond, firstduckgroup } from './ducks.js';

const canvas = document.getElementById('pond');
const status = document.getElementById('status');
const context = canvas.getContext('2d');

const physics = await loadPhysics();
const world = new physics.World();
addPond(world, canvas.width, canvas.height);
const ducks = [];

function drop(x, y) {
  const duck = addDuck(world, x - 32, y - 32, firstduckgroup + ducks.length);
  ducks.push(duck);
}

for (let i = 0; i < 10; ++i) drop(100 + 65 * i, 80 + 60 * (i % 3));

canvas.addEventListener('pointerdown', (event) => {
  const box = canvas.getBoundingClientRect();
  drop((event.clientX - box.left) * (canvas.width / box.width), (event.clientY - box.top) * (canvas.height / box.height));
});

let positions = new Float32Array(0);

function draw() {
  if (positions.length < 2 * world.pointCount) positions = new Float32Array(2 * world.pointCount);
  world.positions(positions);
  context.clearRect(0, 0, canvas.width, canvas.height);
  context.strokeStyle = '#888';
  context.beginPath();
  for (const duck of ducks) {
    for (const [a, b] of duck.links) {
      context.moveTo(positions[2 * a], positions[2 * a + 1]);
      context.lineTo(positions[2 * b], positions[2 * b + 1]);
    }
  }
  context.stroke();
  context.fillStyle = '#fc3';
  for (const duck of ducks) {
    for (const { slot, radius } of duck.body) {
      context.beginPath();
      context.arc(positions[2 * slot], positions[2 * slot + 1], radius, 0, 2 * Math.PI);
      context.fill();
    }
  }
}

const started = performance.now();
let due = 0;
let steps = 0;

// At most four steps a frame: a page that was hidden goes on from where it stood.
function frame(now) {
  const nowdue = Math.floor(((now - started) * 60) / 1000);
  if (nowdue > due) {
    const behind = Math.min(nowdue - due, 4);
    world.step(behind);
    steps += behind;
    due = nowdue;
  }
  draw();
  status.textContent = `${ducks.length} ducks, ${steps} steps, checksum ${world.checksum()}`;
  requestAnimationFrame(frame);
}

requestAnimationFrame(frame);
