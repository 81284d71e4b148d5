// The package in the browser that PONDFALL_BROWSER names (chromium or firefox), as the game's
// page tests run it (tests/web/page.js): the example page (examples/web) imports it by its name
// and draws a pond of ducks that fall and land, and a click drops another; the checksum page
// steps the recorded scenes and the snapshot fixture to the native build's checksums.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { test } from 'node:test';

import page from '../web/page.js';

const source = page.source;
const packagedir = process.env.PONDFALL_PACKAGE ?? path.join(source, 'build/package');
const native = process.env.PONDFALL_SCENECHECKSUM ?? path.join(source, 'build/release/bin/scenechecksum');
const fixture = path.join(source, 'tests/data/snapshots/scene.pfsnap');

// The example at the root with the package where npm would install it beside it.
const s = page.session([
  ['/node_modules/pondfall-physics/', packagedir],
  ['/checksum/', path.join(source, 'tests/npm')],
  ['/data/', path.join(source, 'tests/data/snapshots')],
  ['/', path.join(source, 'examples/web')],
]);

async function visit(address) {
  const tab = await s.browser.newPage();
  const errors = [];
  tab.on('pageerror', (error) => errors.push(error.message));
  tab.on('console', (message) => console.log(`page: ${message.text()}`));
  await tab.goto(s.server.url + address);
  return { tab, errors };
}

// The page's status line once it has stepped `steps` times: "N ducks, S steps, checksum C".
async function status(tab, steps) {
  await tab.waitForFunction((n) => Number(/(\d+) steps/.exec(document.getElementById('status').textContent)?.[1]) >= n,
    { timeout: 20000 }, steps);
  return tab.$eval('#status', (element) => element.textContent);
}

// Duck-coloured pixels in a rectangle of the canvas, read back from its own 2D context.
function yellow(tab, x, y, width, height) {
  return tab.evaluate((box) => {
    const canvas = document.getElementById('pond');
    const { data } = canvas.getContext('2d').getImageData(box.x, box.y, box.width, box.height);
    let count = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] > 200 && data[i + 1] > 160 && data[i + 2] < 120) ++count;
    return count;
  }, { x, y, width, height });
}

test('the example page draws ducks that fall to the floor, and a click drops one', async () => {
  const { tab, errors } = await visit('');
  assert.match(await status(tab, 1), /^10 ducks, \d+ steps, checksum [0-9a-f]{16}$/);
  // The ducks start in the upper half and lie on the floor at y = 600 about four seconds later.
  assert.ok(await yellow(tab, 0, 0, 800, 300) > 5000, 'ducks drawn at the top');
  await status(tab, 300);
  assert.ok(await yellow(tab, 0, 0, 800, 300) < 100, 'no duck left at the top');
  assert.ok(await yellow(tab, 0, 450, 800, 150) > 5000, 'ducks on the floor');

  const box = await (await tab.$('#pond')).boundingBox();
  await tab.mouse.click(box.x + (400 * box.width) / 800, box.y + (100 * box.height) / 600);
  await tab.waitForFunction(() => document.getElementById('status').textContent.startsWith('11 ducks'), { timeout: 20000 });
  assert.ok(await yellow(tab, 340, 40, 120, 140) > 500, 'the new duck drawn where the click was');
  assert.deepEqual(errors, []);
  await tab.close();
});

test('the checksum page gives the native checksums', async () => {
  const { tab, errors } = await visit('checksum/checksum.html');
  await tab.waitForSelector('body[data-done]', { timeout: 60000 });
  const printed = execFileSync(native, ['--snapshot', fixture], { encoding: 'utf8' }).trim();
  assert.equal(await tab.$eval('#checksums', (element) => element.textContent), printed);
  assert.deepEqual(errors, []);
  await tab.close();
});
