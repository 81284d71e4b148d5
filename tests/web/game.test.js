// The game in a web page, played as a person would, in Chromium or Firefox: a click drops a duck
// that falls, A drops one at the pointer, V shows the points, Space pauses, the right button
// drags a duck, losing the page's focus lets go of Space, Escape ends the game and the page
// shows the dump. The page's sound and its mute button. Then the address's options, good and bad.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert');
const web = require('./page.js');

const session = web.session();

test('the game plays in the page as on the desktop', async (t) => {
  const page = await web.open(session.browser, session.server, '');
  await web.until(page, 'an empty black pond', (s) => s.summary.yellow === 0 && s.summary.white === 0);

  await t.test('a click drops a duck at the pointer, which falls', async () => {
    // Paused first, so the duck is found where it was made however slowly the shots come.
    await page.keyboard.down(web.space);
    await web.click(page, 400, 200);
    await web.until(page, 'a duck at the click (400, 200)', (s) => web.duckat(s, 400, 200));
    await web.waitframes(page, 10);
    const still = await web.look(page);
    assert.ok(web.duckat(still, 400, 200), 'Space held: the duck stays where it was made');
    await page.keyboard.up(web.space);
    await web.until(page, 'the duck lower down', (s) => {
      const c = s.at(300, 0, 200, 600);
      return c.yellow >= web.partduck && c.y > 220;
    });
    await web.until(page, 'the duck on the floor', (s) => {
      const c = s.at(300, 0, 200, 600);
      return c.yellow >= web.partduck && c.y >= 540;
    });
  });

  await t.test('A drops a duck at the pointer; V shows the points instead', async () => {
    await page.keyboard.down(web.space);
    await web.moveto(page, 200, 150);
    await page.keyboard.press('KeyA');
    await web.until(page, 'a second duck at the pointer (200, 150)', (s) => web.duckat(s, 200, 150));
    await page.keyboard.down('KeyV');
    await web.until(page, 'the point view of both ducks', (s) =>
      s.summary.yellow === 0 && s.at(152, 102, 96, 96).white >= 100 && s.at(300, 480, 200, 120).white >= 100);
    await page.keyboard.up('KeyV');
    await web.until(page, 'the sprites back after V', (s) => web.duckat(s, 200, 150));
  });

  await t.test('the right button drags a duck, also while paused', async () => {
    // The duck made at (200, 150) is held by its middle point, which follows the pointer.
    await page.mouse.down({ button: 'right' });
    await web.waitframes(page, 2);  // a frame takes the press where it was made
    await page.keyboard.up(web.space);
    for (const x of [250, 300, 350, 400, 450, 500, 550, 600]) await web.moveto(page, x, 150);
    await web.until(page, 'the duck hanging from the pointer at (600, 150)', (s) => {
      const c = s.at(540, 80, 120, 200);
      return c.yellow >= web.partduck && s.at(100, 0, 200, 400).yellow === 0;
    });
    await page.mouse.up({ button: 'right' });
    await web.until(page, 'both ducks on the floor once it is let go',
      (s) => s.at(0, 480, 800, 120).yellow >= 2 * web.wholeduck);
  });

  await t.test("losing the page's focus lets go of Space, as a window's does", async () => {
    await page.keyboard.down(web.space);
    await web.click(page, 700, 100);
    await web.until(page, 'a paused duck at (700, 100)', (s) => web.duckat(s, 700, 100));
    // What the browser sends the window when the page loses the focus to another window.
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
    await web.until(page, 'the duck falling with Space still down', (s) => {
      const c = s.at(600, 0, 200, 600);
      return c.yellow >= web.partduck && c.y > 150;
    });
    await page.keyboard.up(web.space);
  });

  await t.test('Escape ends the game and the page shows the dump', async () => {
    const shot = await web.look(page);
    // The README's picture: the page down to the canvas, its buttons and the controls.
    const main = await (await page.$('main')).boundingBox();
    web.savefile('page.png', await page.screenshot({ clip: { x: 0, y: 0, width: main.x + main.width + 8, height: main.y + main.height + 8 } }));
    web.savefile('canvas.png', shot.png);
    const { status, dump } = await web.escape(page);
    assert.match(status, /ended/);
    assert.match(dump, /^frame \d+ verlets 36 constraints 135 polysegs 3 sprites 3 duckcount \d+ nomoreducks 0 /);
    assert.strictEqual(dump.split('\n').filter((l) => l.startsWith('v ')).length, 36);
    const after = await web.frames(page);
    await page.evaluate(() => new Promise((done) => {  // ten animation frames later
      let left = 10;
      const next = () => (--left ? requestAnimationFrame(next) : done());
      requestAnimationFrame(next);
    }));
    assert.strictEqual(await web.frames(page), after, 'no frame runs after Escape');
  });
  await page.close();
});

// The loudest sample the game mixed over the next `count` frames, 0 to 1.
function loudest(page, count) {
  return page.evaluate((n) => new Promise((done) => {
    let most = 0;
    const next = () => {
      most = Math.max(most, Module._pondfallsoundlevel());
      if (--n) requestAnimationFrame(next);
      else done(most);
    };
    requestAnimationFrame(next);
  }), count);
}

test('the page plays sound from the first click, and the mute button silences it', async () => {
  const page = await web.open(session.browser, session.server, '');
  // What reaches the browser's audio output, as its loudest sample so far.
  await page.evaluate(() => {
    const context = Module.SDL2.audioContext;
    const analyser = context.createAnalyser();
    Module.SDL2.audio.scriptProcessorNode.connect(analyser);
    const samples = new Float32Array(analyser.fftSize);
    window.heard = 0;
    (function listen() {
      analyser.getFloatTimeDomainData(samples);
      for (const s of samples) window.heard = Math.max(window.heard, Math.abs(s));
      requestAnimationFrame(listen);
    })();
  });
  await web.click(page, 400, 200);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 20000 });
  await page.waitForFunction(() => Module._pondfallsoundlevel() > 0.05, { timeout: 20000 });
  await page.waitForFunction(() => window.heard > 0.05, { timeout: 20000 });

  const mute = await page.$('#mute');
  await mute.click();
  await page.waitForFunction(() => document.getElementById('mute').getAttribute('aria-pressed') === 'true');
  await web.click(page, 600, 200);
  // From the drop until it has landed: silence.
  assert.strictEqual(await loudest(page, 150), 0);

  await mute.click();
  await page.waitForFunction(() => document.getElementById('mute').getAttribute('aria-pressed') === 'false');
  await web.click(page, 200, 200);
  await page.waitForFunction(() => Module._pondfallsoundlevel() > 0.05, { timeout: 20000 });
  // M does what the button does.
  await page.keyboard.press('KeyM');
  await page.waitForFunction(() => document.getElementById('mute').getAttribute('aria-pressed') === 'true');
  assert.strictEqual(await page.evaluate(() => document.getElementById('messages').textContent), '',
    'the page says nothing of its sound');
  await page.close();
});

test('the address gives the pond its size and duck limit', async () => {
  const page = await web.open(session.browser, session.server, '?size=640x480&ducks=1');
  const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepStrictEqual(size, [640, 480]);
  await web.moveto(page, 320, 100);
  // Paused, the duck stays where it was made until a screenshot, however slow, has seen it.
  await page.keyboard.down(web.space);
  await page.keyboard.press('KeyA');
  await web.until(page, 'a duck at (320, 100)', (s) => web.duckat(s, 320, 100));
  await page.keyboard.press('KeyA');  // past the limit of one: refused
  await web.waitframes(page, 2);
  await page.keyboard.up(web.space);
  const { dump } = await web.escape(page);
  assert.match(dump, /^frame \d+ verlets 16 constraints 45 polysegs 3 sprites 1 duckcount \d+ nomoreducks 1 /);
  await page.close();
});

test('a bad option shows one line instead of the game', async () => {
  const cases = [
    ['?size=12x5', 'Pondfall cannot start: size takes WIDTHxHEIGHT from 320x240 to 3840x2160, not "12x5"'],
    ['?ducks=0', 'Pondfall cannot start: ducks takes a whole number from 1 to 888, not "0"'],
    ['?colour=red', 'Pondfall cannot start: unknown option "colour"'],
    ['?replay=scenarios/none.txt', 'Pondfall cannot start: scenarios/none.txt: cannot be fetched: 404 Not Found'],
    ['?replay=bad/unknownkey.txt', 'Pondfall cannot start: bad/unknownkey.txt: line 2: unknown key "SHIFT" (A, R, V, SPACE, ESCAPE, MOUSE1 or MOUSE2)'],
  ];
  for (const [query, line] of cases) {
    const page = await web.open(session.browser, session.server, query, { game: false });
    await page.waitForFunction(() => document.getElementById('status').textContent !== '', { timeout: 20000 });
    const shown = await page.evaluate(() => [document.getElementById('status').textContent, document.getElementById('canvas').hidden]);
    assert.deepStrictEqual(shown, [line, true], query);
    await page.close();
  }
});

test('a duck picture the game cannot read is named in the page, and the game plays on', async () => {
  const page = await session.browser.newPage();
  await page.setRequestInterception(true);
  page.on('request', (request) => (request.url().endsWith('/duck.png')
    ? request.respond({ status: 200, contentType: 'image/png', body: 'not a picture' })
    : request.continue()));
  await page.goto(session.server.url);
  await web.waitframes(page, 2);
  const messages = await page.evaluate(() => document.getElementById('messages').textContent);
  assert.strictEqual(messages, 'duck.png: not a PNG file\n');
  await page.close();
});
