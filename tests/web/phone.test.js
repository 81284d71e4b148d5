// The page on a phone: it fits the screen, portrait or landscape, with the pond's aspect; the
// pointer reaches the game where it is at every scale and pixel ratio; fingers drop ducks, take
// them and lift them, two at once; the buttons pause, show the points and end the game; the
// rewind button, held by a finger, runs the pond back; a session played by touch, rewound too,
// replays natively to the page's dump.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const web = require('./page.js');

const session = web.session();

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Resizing the viewport reaches the page as a resize event: two animation frames later it has
// laid itself out again.
async function resize(page, viewport) {
  await page.setViewport(viewport);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

async function tap(page, x, y) {
  await web.touchdown(page, [{ id: 1, x, y }]);
  await web.lift(page);
}

// The middle of a button in the pond's pixels, as the fingers are given.
async function onbutton(page, button) {
  const box = await (await page.$(`#${button}`)).boundingBox();
  const canvas = await (await page.$('#canvas')).boundingBox();
  const [width, height] = await page.$eval('#canvas', (c) => [c.width, c.height]);
  return { x: ((box.x + box.width / 2 - canvas.x) * width) / canvas.width,
           y: ((box.y + box.height / 2 - canvas.y) * height) / canvas.height };
}

async function pressed(page, button) {
  return page.$eval(`#${button}`, (b) => b.getAttribute('aria-pressed'));
}

// A position the game took in, in pond pixels, lies within one CSS pixel (`span` pond pixels) of
// where it was made: the browser reports it in whole CSS pixels, and the game in whole pond pixels.
function within(seen, x, span) {
  return Math.abs(seen - x) < span + 1;
}

// The ducks seen, left to right: runs of columns with duck-coloured pixels, each counted with its
// centre (ducks slide on the floor, so they are found where they are).
function ducks(shot) {
  const found = [];
  let start = -1;
  for (let x = 0; x <= shot.width; ++x) {
    const any = x < shot.width && shot.at(x, 0, 1, shot.height).yellow > 0;
    if (any && start < 0) start = x;
    if (!any && start >= 0) {
      const c = shot.at(start, 0, x - start, shot.height);
      if (c.yellow >= web.partduck) found.push(c);
      start = -1;
    }
  }
  return found;
}

// Where a finger comes down on a duck seen as `c`: the duck-coloured pixel nearest its centre
// whose neighbours a CSS pixel around are duck-coloured too. The centre itself can fall between
// the head and the body, on water, where a finger drops a duck instead.
function grip(shot, c) {
  let best = null;
  for (let y = c.y - 32; y <= c.y + 32; ++y) {
    for (let x = c.rect[0]; x < c.rect[0] + c.rect[2]; ++x) {
      const distance = (x - c.x) ** 2 + (y - c.y) ** 2;
      if (best && distance >= best.distance) continue;
      if (shot.at(x - 3, y - 3, 7, 7).yellow === 49) best = { x, y, distance };
    }
  }
  assert.ok(best, `no place on the duck at (${c.x}, ${c.y}) that a finger covers`);
  return { x: best.x, y: best.y };
}

// Waits until `count` ducks lie still: found at the same places in three screenshots 30 and 17
// game frames apart, however slowly the page runs, with the place a finger is to be put on each
// covered in both, so that a finger put there comes down on it (a duck can rock for a while
// after it lands, and tip over); returns those places.
let looks = 0;
let aimedby = '';
async function still(page, count, seconds = 20) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    // Three looks, 30 and then 17 frames apart, so that no duck rocking at some period can
    // look the same in all three.
    const first = await web.look(page);
    await web.waitframes(page, 30);
    const second = await web.look(page);
    await web.waitframes(page, 17);
    const shot = await web.look(page);
    const now = ducks(shot);
    const earlier = [first, second].map((look) => ducks(look));
    const same = now.length === count && earlier.every((before) => before.length === count &&
      now.every((c, i) => Math.abs(c.x - before[i].x) <= 1 && Math.abs(c.y - before[i].y) <= 1));
    // A duck rocking on its breast keeps its centre while its edges move: the place a finger
    // is aimed at must be on the duck in every look.
    const grips = same ? now.map((c) => grip(shot, c)) : [];
    const held = grips.every((g) => [first, second].every((look) => look.at(g.x - 3, g.y - 3, 7, 7).yellow === 49));
    // Kept, each look under a name of its own: what a timeout last saw, or what the fingers
    // were aimed by, should they then miss.
    aimedby = `ducks-lying-still-${++looks}.png`;
    web.savefile(aimedby, shot.png);
    if (same && held) return grips;
    if (Date.now() > deadline) {
      throw new Error(`timed out waiting for ${count} ducks lying still (last seen, in ${aimedby})`);
    }
  }
}

// Where the game took the fingers of slots 0 and 1 in, and the points their hands hold: said
// when fingers put on ducks do not hold them, with the screenshot they were aimed by.
async function fingersheld(page) {
  return page.evaluate(() => [0, 1].map((slot) => {
    const f = (what) => Module._pondfallfinger(slot, what);
    return `slot ${slot} ${f(0) ? 'down' : 'up'}, came down at (${f(1)}, ${f(2)}), holding point ${f(3)}`;
  }).join('; '));
}
async function untilheld(page, what, check) {
  try {
    return await web.until(page, what, check);
  } catch (error) {
    throw new Error(`${error.message}; aimed by ${aimedby}; the game has ${await fingersheld(page)}`);
  }
}

// Two ducks seen, each wholly below (or above) `y`.
const twobelow = (y) => (s) => { const d = ducks(s); return d.length === 2 && d.every((c) => c.y >= y) && d; };
const twoabove = (y) => (s) => { const d = ducks(s); return d.length === 2 && d.every((c) => c.y < y) && d; };

test('the pond and the buttons fit the screen, with the pond\'s aspect', async () => {
  const page = await web.open(session.browser, session.server, '', { viewport: phone });
  // [width, height, device pixel ratio]: phones in portrait and landscape, a tablet, a desktop.
  const screens = [[390, 844, 3], [360, 640, 2], [640, 360, 3], [844, 390, 2], [1280, 800, 1],
                   [800, 1280, 2], [1920, 1080, 1]];
  for (const [width, height, deviceScaleFactor] of screens) {
    const what = `${width} x ${height} at ${deviceScaleFactor}`;
    await resize(page, { ...phone, width, height, deviceScaleFactor });
    const layout = await page.evaluate(() => {
      const rect = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
      const root = document.documentElement;
      return { canvas: rect('canvas'), buttons: rect('buttons'), intro: rect('intro'),
               width: root.clientWidth, height: root.clientHeight, scrollwidth: root.scrollWidth };
    });
    for (const part of ['intro', 'canvas', 'buttons']) {
      const r = layout[part];
      assert.ok(r.left >= 0 && r.top >= 0 && r.right <= layout.width && r.bottom <= layout.height,
        `${what}: the ${part} lies wholly on the first screen: ${JSON.stringify(r)}`);
    }
    assert.ok(layout.scrollwidth <= layout.width, `${what}: the page does not scroll sideways`);
    const { width: w, height: h } = layout.canvas;
    assert.ok(Math.abs(w * 600 - h * 800) <= 800, `${what}: the canvas keeps 4:3, not ${w} x ${h}`);
    // As large as the screen allows, never larger than the pond itself.
    assert.ok(w <= 800 && (w === 800 || w >= layout.width - 17 || layout.buttons.bottom >= layout.height - 9),
      `${what}: the canvas, ${w} x ${h}, fills what the screen leaves it`);
  }
  await page.close();
});

test('the pointer reaches the game where it is, at every scale and pixel ratio', async () => {
  const page = await web.open(session.browser, session.server, '');
  const points = [[0, 0], [1, 1], [400, 300], [123, 457], [799, 599]];
  for (const [width, height] of [[360, 640], [390, 844], [844, 390], [1280, 800]]) {
    for (const deviceScaleFactor of [1, 2, 3]) {
      await resize(page, { width, height, deviceScaleFactor });
      for (const [x, y] of points) {
        const at = await web.pagepoint(page, x, y);
        await page.mouse.move(at.x, at.y);
        const seen = await page.evaluate(() => [Module._pondfallpointerx(), Module._pondfallpointery()]);
        assert.ok(within(seen[0], x, at.span) && within(seen[1], y, at.span),
          `${width} x ${height} at ${deviceScaleFactor}: the pointer at pond (${x}, ${y}) reaches the game ` +
          `at (${seen}), more than one CSS pixel (${at.span} pond pixels) away`);
      }
    }
  }
  await page.close();
});

test('fingers and buttons play the game on a phone', async (t) => {
  const page = await web.open(session.browser, session.server, '', { viewport: phone });

  await t.test('a tap drops a duck under the finger; the pause button holds the pond still', async () => {
    await page.tap('#pause');
    assert.strictEqual(await pressed(page, 'pause'), 'true');
    await tap(page, 400, 200);
    await web.until(page, 'a duck under the finger at (400, 200)', (s) => web.duckat(s, 400, 200));
    await web.waitframes(page, 10);
    assert.ok(web.duckat(await web.look(page), 400, 200), 'paused: the duck stays where it was made');
    await page.tap('#pause');
    assert.strictEqual(await pressed(page, 'pause'), 'false');
    await web.until(page, 'the duck on the floor', (s) => ducks(s).length === 1 && ducks(s)[0].y >= 540);
  });

  await t.test('a finger on a landed duck lifts it; lifted, the duck falls again', async () => {
    const [{ x, y }] = await still(page, 1);
    await web.touchdown(page, [{ id: 1, x, y }]);
    for (const up of [500, 400, 300, 200, 150]) await web.touchmove(page, [{ id: 1, x, y: up }]);
    await untilheld(page, `the duck hanging from the finger put at (${x}, ${y})`,
      (s) => ducks(s).length === 1 && ducks(s)[0].y < 300);
    await web.lift(page);
    await web.until(page, 'the let-go duck on the floor', (s) => ducks(s).length === 1 && ducks(s)[0].y >= 540);
  });

  await t.test('two fingers lift two ducks at once', async () => {
    // The second duck is dropped well away from the first, wherever that has slid to.
    const [first] = await still(page, 1);
    await tap(page, first.x < 400 ? 650 : 150, 200);
    await web.until(page, 'two ducks on the floor', twobelow(540));
    const [a, b] = await still(page, 2);
    await web.touchdown(page, [{ id: 1, x: a.x, y: a.y }]);
    await web.touchdown(page, [{ id: 1, x: a.x, y: a.y }, { id: 2, x: b.x, y: b.y }]);
    for (const up of [500, 400, 300, 200, 150]) {
      await web.touchmove(page, [{ id: 1, x: a.x, y: up }, { id: 2, x: b.x, y: up }]);
    }
    await untilheld(page, `both ducks hanging from the fingers put at (${a.x}, ${a.y}) and (${b.x}, ${b.y})`,
      twoabove(300));
    // The docs' picture of the page on a phone (Chromium's, in CSS pixels).
    web.savefile('phone.png', await web.picture(page, phone.width, phone.height));
    await web.lift(page);
    await web.until(page, 'both ducks on the floor again', twobelow(540));
  });

  await t.test('the points button shows the point masses until it is pressed again', async () => {
    await page.tap('#points');
    await web.until(page, 'the point view', (s) => s.summary.yellow === 0 && s.summary.white >= 100);
    await page.tap('#points');
    assert.strictEqual(await pressed(page, 'points'), 'false');
    await web.until(page, 'the sprites again', (s) => s.summary.yellow >= 2 * web.wholeduck);
  });

  await t.test('a focus loss lets go of the pause button\'s Space, and the button shows it', async () => {
    await page.tap('#pause');
    await tap(page, 650, 100);
    await web.until(page, 'a paused duck at (650, 100)', (s) => web.duckat(s, 650, 100));
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
    assert.strictEqual(await pressed(page, 'pause'), 'false');
    await web.until(page, 'the duck falling', (s) => s.at(600, 0, 100, 150).yellow < web.partduck);
  });

  await t.test('the end button ends the game and the page shows the dump', async () => {
    await page.tap('#end');
    const { status, dump } = await web.ended(page);
    assert.match(status, /ended/);
    assert.match(dump, /^frame \d+ verlets 36 constraints 135 polysegs 3 sprites 3 duckcount \d+ nomoreducks 0 /);
    assert.deepStrictEqual(await page.$$eval('button', (all) => all.map((b) => b.disabled)), [true, true, true, true, true]);
  });
  await page.close();
});

// Held by a finger, the rewind button runs the pond back, here to before its one drop, where it
// stays; a finger on the water meanwhile drops nothing. Let go, play goes on.
test('the rewind button, held by a finger, runs the pond back', async () => {
  const page = await web.open(session.browser, session.server, '', { viewport: phone });
  await tap(page, 400, 200);
  await web.until(page, 'the duck on the floor', (s) => ducks(s).length === 1 && ducks(s)[0].y >= 540);
  const button = await onbutton(page, 'rewind');
  await web.touchdown(page, [{ id: 1, ...button }]);
  assert.strictEqual(await pressed(page, 'rewind'), 'true');
  await web.touchdown(page, [{ id: 1, ...button }, { id: 2, x: 650, y: 150 }]);
  await web.until(page, 'the pond back before the drop', (s) => s.summary.yellow === 0);
  await web.lift(page);
  assert.strictEqual(await pressed(page, 'rewind'), 'false');
  await web.waitframes(page, 30);
  assert.strictEqual((await web.look(page)).summary.yellow, 0, 'the finger on the water while rewinding dropped a duck');
  await tap(page, 300, 200);
  await web.until(page, 'a new duck on the floor', (s) => ducks(s).length === 1 && ducks(s)[0].y >= 540);
  await page.close();
});

test('a session played by touch replays natively to the same dump', async () => {
  const downloads = path.join(web.out, 'download');
  const context = await web.downloadsto(session.browser, downloads);
  const page = await web.open(context, session.server, '?record', { viewport: phone });
  // Taps at several scales and pixel ratios, paused: each finger is recorded in pond pixels.
  await page.tap('#pause');
  const taps = [[[390, 844, 3], 300, 150], [[360, 640, 2], 500, 150], [[844, 390, 1], 200, 300],
                [[1280, 800, 2], 650, 250]];
  const spans = [];
  for (const [[width, height, deviceScaleFactor], x, y] of taps) {
    await resize(page, { ...phone, width, height, deviceScaleFactor });
    spans.push((await web.pagepoint(page, x, y)).span);
    await tap(page, x, y);
    await web.waitframes(page, 2);
  }
  await resize(page, phone);
  await page.tap('#pause');
  await web.until(page, 'four ducks on the floor', (s) => s.at(0, 480, 800, 120).yellow >= 4 * web.wholeduck);
  // Two ducks taken by two fingers, one flung sideways, the other lifted.
  const seen = await still(page, ducks(await web.look(page)).length);
  const [a, b] = [seen[0], seen[seen.length - 1]];
  await web.touchdown(page, [{ id: 1, x: a.x, y: a.y }]);
  await web.touchdown(page, [{ id: 1, x: a.x, y: a.y }, { id: 2, x: b.x, y: b.y }]);
  for (const up of [480, 400, 300]) await web.touchmove(page, [{ id: 1, x: a.x + 100, y: up }, { id: 2, x: b.x, y: up }]);
  await web.waitframes(page, 10);
  await web.lift(page);
  await web.waitframes(page, 30);
  // Run back a little with the rewind button, and play on.
  await web.touchdown(page, [{ id: 1, ...(await onbutton(page, 'rewind')) }]);
  await web.waitframes(page, 20);
  await web.lift(page);
  await web.waitframes(page, 20);
  await page.tap('#end');
  const { dump } = await web.ended(page);

  const recording = await web.download(page, downloads, 'pondfall-session.txt');
  const lines = recording.split('\n');
  for (const line of ['press SPACE', 'release SPACE', 'press R', 'release R', 'press ESCAPE', 'dump']) {
    assert.ok(lines.includes(line), `the recording has the line "${line}"`);
  }
  const downs = lines.map((l) => l.match(/^touch (\d+) down (-?\d+) (-?\d+)$/)).filter(Boolean);
  assert.ok(downs.length >= taps.length, `the recording has a touch for each tap:\n${recording}`);
  taps.forEach(([screen, x, y], i) => {
    const [, slot, rx, ry] = downs[i].map(Number);
    assert.ok(slot === 0 && within(rx, x, spans[i]) && within(ry, y, spans[i]),
      `the tap at (${x}, ${y}) on ${screen} is recorded within one CSS pixel: "${downs[i][0]}"`);
  });
  web.replaysto(path.join(downloads, 'pondfall-session.txt'), dump);
  await context.close();
});
