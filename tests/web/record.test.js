// A session played in the page with ?record (clicks, A, a grab with the right button, Space),
// ended by Escape and downloaded, replays with the native pondfall-replay to the very dump the
// page showed: the browser's WebAssembly and the native build step the same bits.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const web = require('./page.js');

const session = web.session();

test('a session recorded in the page replays natively to the same dump', async () => {
  const downloads = path.join(web.out, 'download');
  const context = await web.downloadsto(session.browser, downloads);
  const page = await web.open(context, session.server, '?record');
  await web.click(page, 400, 200);
  await web.until(page, 'the clicked duck', (s) => s.at(300, 0, 200, 600).yellow >= web.partduck);
  // The second duck, paused where it was made, is taken by its middle point and dragged left.
  await page.keyboard.down(web.space);
  await web.moveto(page, 650, 150);
  await page.keyboard.press('KeyA');
  await web.until(page, 'a paused duck at the pointer (650, 150)', (s) => web.duckat(s, 650, 150));
  await page.mouse.down({ button: 'right' });
  await web.waitframes(page, 2);
  await page.keyboard.up(web.space);
  for (const x of [620, 590, 560, 530]) await web.moveto(page, x, 120);
  await web.waitframes(page, 20);
  await page.mouse.up({ button: 'right' });
  await page.keyboard.down(web.space);
  await web.waitframes(page, 10);
  await page.keyboard.up(web.space);
  await web.waitframes(page, 30);
  const { dump } = await web.escape(page);

  const recording = await web.download(page, downloads, 'pondfall-session.txt');
  for (const line of ['# pondfall --size 800x600 --ducks 25', 'press MOUSE1', 'press A', 'press MOUSE2',
                      'release MOUSE2', 'press SPACE', 'press ESCAPE', 'dump']) {
    assert.ok(recording.split('\n').includes(line), `the recording has the line "${line}"`);
  }
  web.replaysto(path.join(downloads, 'pondfall-session.txt'), dump);
  await context.close();
});

// A recording that cannot be read back at the end (here taken out of the page's file system
// while the game runs) is named with the reason in the page's messages; the game's end and its
// dump still show, and there is nothing to download.
test('a recording the page cannot read back is named with the reason', async () => {
  const page = await web.open(session.browser, session.server, '?record');
  await page.evaluate(() => Module.FS.unlink('/session.txt'));
  const { status, dump } = await web.escape(page);
  const shown = await page.evaluate(() => [document.getElementById('messages').textContent,
                                           document.getElementById('download').hidden]);
  assert.deepStrictEqual(shown, ['/session.txt: cannot be read: No such file or directory\n', true]);
  assert.strictEqual(status, 'The game has ended (Escape). The final state:');
  assert.match(dump, /^frame \d+ verlets 6 constraints 0 polysegs 3 /);
  await page.close();
});
