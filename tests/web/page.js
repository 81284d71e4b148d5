// What the browser tests share: a static server on a free loopback port for the page and the
// scenarios, the system's browser (headless Chromium with WebGL through SwiftShader, or Firefox
// ESR) driven by puppeteer-core, and looks at the game: its frame count and the duck-coloured and
// white pixels of screenshots of its canvas.
//
// Environment (set by CTest): PONDFALL_BROWSER, chromium or firefox; PONDFALL_SITE, the built
// page (build/web); PONDFALL_SOURCE, the checkout; PONDFALL_OUT, where screenshots and downloads
// are kept.
'use strict';

const assert = require('node:assert');
const { execFileSync, spawn } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { before, after } = require('node:test');
const puppeteer = require('puppeteer-core');

const browsername = process.env.PONDFALL_BROWSER ?? 'chromium';
const site = process.env.PONDFALL_SITE;
const source = process.env.PONDFALL_SOURCE;
const out = process.env.PONDFALL_OUT;

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.png': 'image/png', '.txt': 'text/plain',
};

// The page at /, the replay scenarios at /scenarios/ and the refused ones at /bad/.
const mounts = [
  ['/scenarios/', path.join(source, 'tests/replay/scenarios')],
  ['/bad/', path.join(source, 'tests/replay/bad')],
  ['/', site],
];

function filefor(folders, urlpath) {
  const [prefix, folder] = folders.find(([p]) => urlpath.startsWith(p)) ?? [];
  if (!folder) return null;
  const file = path.join(folder, decodeURIComponent(urlpath.slice(prefix.length)) || 'index.html');
  return file.startsWith(folder) ? file : null;
}

// Resolves to { url, close } once listening on a port the system chose. `folders` are the
// [address prefix, folder] pairs served, the first that matches taking a request.
function serve(folders = mounts) {
  const server = http.createServer((request, response) => {
    const file = filefor(folders, new URL(request.url, 'http://localhost').pathname);
    fs.readFile(file ?? '', (error, data) => {
      if (error) {
        response.writeHead(404).end('not found');
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
      response.end(data);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      close: () => new Promise((done) => server.close(done)),
    }));
  });
}

// A loopback port where everything the browser would send beyond this machine goes instead (it
// is the browser's proxy; the page's own server, on the loopback address, is reached directly).
// It takes nothing on: each connection is closed once its first line is kept, the lines a test
// of Firefox fails with.
function blackhole() {
  const attempts = [];
  const open = new Set();
  const server = net.createServer((socket) => {
    open.add(socket);
    socket.once('close', () => open.delete(socket));
    socket.on('error', () => {});
    socket.once('data', (data) => {
      attempts.push(data.toString('latin1').split('\r\n')[0]);
      socket.destroy();
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      port: server.address().port, attempts,
      close: () => new Promise((done) => {
        server.close(done);
        for (const socket of open) socket.destroy();  // one that never spoke would hold it open
      }),
    }));
  });
}

// Firefox's own reasons to reach the network, turned off on top of puppeteer's defaults (which
// already stop its updates, data reporting and first-run pages): telemetry, studies, the welcome
// page, crash reports, portal and connectivity checks, DNS over HTTPS, prefetching, the region
// lookup, plug-in downloads, remote settings. Whatever is left goes to the black hole. And a
// stand-in sound device: without one, which test machines often lack, Firefox's AudioContext
// never starts (headless Chromium has an output of its own).
function firefoxprefs(proxy) {
  return {
    'toolkit.telemetry.enabled': false,
    'toolkit.telemetry.unified': false,
    'toolkit.telemetry.archive.enabled': false,
    'toolkit.telemetry.server': '',
    'app.shield.optoutstudies.enabled': false,
    'app.update.auto': false,
    'browser.aboutwelcome.enabled': false,
    'browser.crashReports.unsubmittedCheck.autoSubmit2': false,
    'browser.tabs.crashReporting.sendReport': false,
    'network.captive-portal-service.enabled': false,
    'network.connectivity-service.enabled': false,
    'network.trr.mode': 5,
    'network.dns.disablePrefetch': true,
    'network.prefetch-next': false,
    'network.predictor.enabled': false,
    'browser.region.network.url': '',
    'browser.region.update.enabled': false,
    'media.gmp-gmpopenh264.enabled': false,
    'media.gmp-widevinecdm.enabled': false,
    'services.settings.server': 'data:,#remote-settings-dummy/v1',
    'media.cubeb.force_mock_context': true,
    'network.proxy.type': 1,
    'network.proxy.http': '127.0.0.1',
    'network.proxy.http_port': proxy.port,
    'network.proxy.ssl': '127.0.0.1',
    'network.proxy.ssl_port': proxy.port,
  };
}

// The processes under `pid`, from /proc: a browser's helpers, which must end with it.
function descendants(pid) {
  const parents = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // ended meanwhile
    }
  }
  const found = [];
  for (let i = -1; i < found.length; ++i) {
    const parent = i < 0 ? pid : found[i];
    for (const [child, p] of parents) if (p === parent) found.push(child);
  }
  return found;
}

function alive(pid) {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat.slice(stat.lastIndexOf(')') + 2)[0] !== 'Z';
  } catch {
    return false;
  }
}

// Waits up to ten seconds for `pids` to end; those still running are killed and named.
async function ensureended(name, pids) {
  const deadline = Date.now() + 10000;
  while (pids.some(alive) && Date.now() < deadline) await new Promise((resolve) => setTimeout(resolve, 100));
  const left = pids.filter(alive);
  for (const pid of left) process.kill(pid, 'SIGKILL');
  if (left.length) throw new Error(`${name} left processes running after it was closed: ${left.join(', ')}`);
}

function chromiumoptions(proxy) {
  const args = [
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    `--proxy-server=127.0.0.1:${proxy.port}`,
  ];
  if (process.getuid() === 0) args.push('--no-sandbox');  // Chromium's sandbox refuses root
  return { executablePath: process.env.PONDFALL_CHROMIUM ?? '/usr/bin/chromium', headless: true, args };
}

// A private X server, for Firefox: headless, it has no GL on Linux, and the page would draw
// with SDL's software renderer instead of the WebGL that Firefox's players get. In a window on
// Xvfb it has WebGL through Mesa. Xvfb takes a free display and names it on a pipe.
function xserver() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '2560x1600x24', '-nolisten', 'tcp'],
                     { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const ended = new Promise((resolve) => xvfb.once('exit', resolve));
  return new Promise((resolve, reject) => {
    let said = '';
    xvfb.stdio[3].on('data', (data) => {
      said += data;
      if (said.endsWith('\n')) {
        resolve({ display: `:${said.trim()}`, close: () => (xvfb.kill(), ended) });
      }
    });
    xvfb.once('error', reject);
    ended.then((code) => reject(new Error(`Xvfb ended (${code}) before it took a display`)));
  });
}

function firefoxoptions(proxy, display) {
  return {
    browser: 'firefox', protocol: 'webDriverBiDi', headless: false,
    executablePath: process.env.PONDFALL_FIREFOX ?? '/usr/bin/firefox-esr',
    extraPrefsFirefox: firefoxprefs(proxy),
    // Firefox's own switches for its tests: no connections beyond this machine (and with them
    // the remote settings' server above honoured), no crash reports.
    env: { ...process.env, DISPLAY: display, MOZ_DISABLE_NONLOCAL_CONNECTIONS: '1', MOZ_CRASHREPORTER_DISABLE: '1' },
  };
}

// The system's browser with a fresh profile, and nothing that reaches the network by itself.
// Closing it removes the profile and checks that its processes have ended and that Firefox
// sent nothing out.
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `pondfall-${browsername}-`));
  const proxy = await blackhole();
  const x = browsername === 'firefox' ? await xserver() : null;
  const options = x ? firefoxoptions(proxy, x.display) : chromiumoptions(proxy);
  const browser = await puppeteer.launch({ ...options, userDataDir: profile }).catch(async (error) => {
    await x?.close();
    await proxy.close();
    throw error;
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    const helpers = descendants(browser.process().pid);
    try {
      await close();
    } finally {
      await x?.close();
      fs.rmSync(profile, { recursive: true, force: true });
      await proxy.close();
    }
    await ensureended(browsername, helpers);
    // Chromium asks for accounts.google.com and update.googleapis.com as it starts, whatever its
    // switches say: the black hole keeps that from the network, and Firefox is held to nothing.
    if (browsername === 'firefox') {
      assert.deepStrictEqual(proxy.attempts, [], 'Firefox reached for the network by itself');
    }
  };
  return browser;
}

// A desktop window wide enough for the pond at its own size with the controls beside it.
const desktop = { width: 2000, height: 1200 };

// Opens the page, in a browser or one of its contexts, with the address's options in `viewport`
// (puppeteer's: size, device pixel ratio, touch); `game` waits for the game's first frames.
async function open(browser, server, query, { game = true, viewport = desktop } = {}) {
  const page = await browser.newPage();
  page.on('console', (message) => console.log(`page: ${message.text()}`));
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  await page.setViewport(viewport);
  await page.goto(server.url + query);
  if (game) await waitframes(page, 2);
  return page;
}

async function frames(page) {
  return page.evaluate(() => (Module.calledRun ? Module._pondfallframes() : 0));
}

// Waits until `count` more frames have run: the game has taken in what was done before.
async function waitframes(page, count) {
  const target = (await frames(page)) + count;
  await page.waitForFunction((t) => Module.calledRun && Module._pondfallframes() >= t,
    { timeout: 20000 }, target);
}

// Runs `check` on fresh screenshots until it gives a truthy value, which it returns; fails
// after `seconds` with `what` and the last thing seen, whose screenshot is kept in PONDFALL_OUT.
async function until(page, what, check, seconds = 20) {
  const deadline = Date.now() + seconds * 1000;
  let seen;
  for (;;) {
    seen = await look(page);
    const result = check(seen);
    if (result) return result;
    if (Date.now() > deadline) {
      const file = `${what.replace(/[^a-z0-9]+/gi, '-')}.png`;
      savefile(file, seen.png);
      throw new Error(`timed out waiting for ${what} (last seen, in ${file}: ${JSON.stringify(seen.summary)})`);
    }
  }
}

// A screenshot of the canvas, decoded in the page and scaled to the pond's own pixels (the page
// scales the canvas to the viewport, the screenshot is in device pixels), counted: duck-coloured
// pixels (body, wing and beak) with their centre, and white ones (the point view), over the
// whole canvas; `at` counts a rectangle, in pond pixels.
async function look(page) {
  const canvas = await page.$('#canvas');
  const png = await canvas.screenshot({ encoding: 'base64' });
  const counts = await page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const pond = document.getElementById('canvas');
    const board = document.createElement('canvas');
    board.width = pond.width;
    board.height = pond.height;
    const context = board.getContext('2d');
    context.drawImage(image, 0, 0, board.width, board.height);
    const { data: rgba } = context.getImageData(0, 0, board.width, board.height);
    // One byte a pixel: 1 duck-coloured, 2 white, 0 anything else.
    const kinds = new Array(board.width * board.height);
    for (let i = 0; i < kinds.length; ++i) {
      const [r, g, b] = [rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]];
      kinds[i] = r >= 180 && g >= 120 && b <= 110 ? 1 : r >= 200 && g >= 200 && b >= 200 ? 2 : 0;
    }
    return { width: board.width, height: board.height, kinds: kinds.join('') };
  }, png);
  const shot = { ...counts, png: Buffer.from(png, 'base64') };
  shot.at = (x, y, w, h) => count(shot, x, y, w, h);
  shot.summary = shot.at(0, 0, shot.width, shot.height);
  return shot;
}

function count(shot, left, top, width, height) {
  const c = { yellow: 0, x: -1, y: -1, white: 0, rect: [left, top, width, height] };
  let sx = 0, sy = 0;
  for (let y = Math.max(0, top); y < Math.min(shot.height, top + height); ++y) {
    for (let x = Math.max(0, left); x < Math.min(shot.width, left + width); ++x) {
      const kind = shot.kinds[y * shot.width + x];
      if (kind === '1') {
        ++c.yellow;
        sx += x;
        sy += y;
      } else if (kind === '2') {
        ++c.white;
      }
    }
  }
  if (c.yellow) [c.x, c.y] = [Math.round(sx / c.yellow), Math.round(sy / c.yellow)];
  return c;
}

// The duck-coloured pixels of a whole duck and of a good part of one (the sprite is 64 x 64).
const wholeduck = 1000;
const partduck = 500;

// A whole duck drawn centred on (x, y), give or take a few pixels.
function duckat(shot, x, y) {
  const c = shot.at(x - 48, y - 48, 96, 96);
  return c.yellow >= wholeduck && Math.abs(c.x - x) <= 6 && c.y >= y - 6 && c.y <= y + 9 ? c : null;
}

// Where pond pixel (x, y) is in the page, in CSS pixels, and how many pond pixels one CSS pixel
// spans there: the page scales the canvas to fit the viewport.
async function pagepoint(page, x, y) {
  const box = await (await page.$('#canvas')).boundingBox();
  const [width, height] = await page.$eval('#canvas', (c) => [c.width, c.height]);
  return { x: box.x + (x * box.width) / width, y: box.y + (y * box.height) / height, span: width / box.width };
}

// The pointer, keys and buttons, in the pond's pixels.
async function moveto(page, x, y) {
  const at = await pagepoint(page, x, y);
  await page.mouse.move(at.x, at.y);
}

async function click(page, x, y) {
  const at = await pagepoint(page, x, y);
  await page.mouse.click(at.x, at.y);
}

// Fingers on the page, several at once: each call gives every finger still down, [{ id, x, y }]
// in pond pixels; `lift` takes them all away. Chromium takes them as the DevTools protocol's
// touch events, every finger in each; Firefox as WebDriver BiDi's touch pointers, one finger
// at a time (puppeteer's touchscreen, which puts them on whole CSS pixels).
const sessions = new WeakMap();
async function fingers(page, type, points) {
  const touchPoints = [];
  for (const { id, x, y } of points) {
    const at = await pagepoint(page, x, y);
    touchPoints.push({ id, x: at.x, y: at.y });
  }
  if (browsername === 'firefox') {
    await pointers(page, type, touchPoints);
    return;
  }
  if (!sessions.has(page)) sessions.set(page, await page.createCDPSession());
  await sessions.get(page).send('Input.dispatchTouchEvent', { type, touchPoints });
}

// The fingers down on each page, by id: puppeteer's touch handles. As with the DevTools protocol,
// a finger that is only given again does nothing; a new one comes down, a move moves them all.
const handles = new WeakMap();
async function pointers(page, type, touchPoints) {
  if (!handles.has(page)) handles.set(page, new Map());
  const down = handles.get(page);
  if (type === 'touchEnd') {
    for (const handle of down.values()) await handle.end();
    down.clear();
    return;
  }
  for (const { id, x, y } of touchPoints) {
    if (!down.has(id)) down.set(id, await page.touchscreen.touchStart(x, y));
    else if (type === 'touchMove') await down.get(id).move(x, y);
  }
}
const touchdown = (page, points) => fingers(page, 'touchStart', points);
const touchmove = (page, points) => fingers(page, 'touchMove', points);
const lift = (page) => fingers(page, 'touchEnd', []);

// Replays a recording the page offered with the native pondfall-replay and holds its dump to
// the page's own; both are kept in PONDFALL_OUT.
function replaysto(recording, dump) {
  savefile('page.out', dump);
  const replayed = execFileSync(process.env.PONDFALL_REPLAY, [recording], { encoding: 'utf8' });
  savefile('replay.out', replayed);
  assert.ok(replayed === dump, `pondfall-replay prints another dump than the page (both in ${out})`);
}

async function ended(page) {
  await page.waitForSelector('body[data-ended]', { timeout: 60000 });
  return page.evaluate(() => ({
    status: document.getElementById('status').textContent,
    dump: document.getElementById('dump').textContent,
  }));
}

// The space bar as puppeteer's keyboard takes it in both browsers: WebDriver BiDi knows it by
// its character only, not by the name "Space".
const space = ' ';

// Holds Escape until the page says the game has ended.
async function escape(page) {
  await page.keyboard.down('Escape');
  const result = await ended(page);
  await page.keyboard.up('Escape');
  return result;
}

// A browser context whose pages' downloads land in `folder` (DevTools and WebDriver BiDi both
// set where a context downloads to).
async function downloadsto(browser, folder) {
  fs.mkdirSync(folder, { recursive: true });
  return browser.createBrowserContext({ downloadBehavior: { policy: 'allow', downloadPath: folder } });
}

// Clicks the page's download link and waits for the file in `folder`, where the page's context
// downloads to.
async function download(page, folder, name) {
  fs.rmSync(path.join(folder, name), { force: true });
  await page.click('#download');
  const file = path.join(folder, name);
  const deadline = Date.now() + 20000;
  while (!fs.existsSync(file)) {
    if (Date.now() > deadline) throw new Error(`no download of ${name} in ${folder}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return fs.readFileSync(file, 'utf8');
}

// A picture of the page's top left corner, `width` x `height` CSS pixels, at one image pixel to
// a CSS pixel in Chromium; WebDriver BiDi cannot scale a screenshot, so Firefox's is in device
// pixels.
async function picture(page, width, height) {
  const scale = browsername === 'firefox' ? {} : { scale: 1 / page.viewport().deviceScaleFactor };
  return page.screenshot({ clip: { x: 0, y: 0, width, height, ...scale } });
}

function savefile(name, data) {
  fs.mkdirSync(out, { recursive: true });
  fs.writeFileSync(path.join(out, name), data);
}

// A server of `folders` (the game's by default) and a browser for one file's tests: started
// before the first test, stopped after the last; the fields are set once the tests run.
function session(folders = mounts) {
  const s = {};
  before(async () => {
    s.server = await serve(folders);
    s.browser = await launch();
  });
  after(async () => {
    try {
      await s.browser?.close();
    } finally {
      await s.server?.close();
    }
  });
  return s;
}

module.exports = {
  session, serve, launch, open, frames, waitframes, until, look, duckat, wholeduck, partduck, pagepoint,
  moveto, click, touchdown, touchmove, lift, ended, escape, space, downloadsto, download, replaysto,
  picture, savefile, source, out,
};
