// The game's pace in a web page, measured in headless Chromium from the animation frames'
// timestamps: the page replays a pond being filled with N ducks (spread over the window, one a
// frame), lets them land, then for ten seconds notes the time of every animation
// frame in which the game ran a frame. Prints frames per second and the longest gap.
// Not a test: it measures, it never fails. Run by bench/webspeed.sh.
//
//   node bench/webspeed.js [WxH:N ...]     (default 800x600:25 1600x900:400 1920x1080:888)
'use strict';

const http = require('node:http');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const site = process.env.PONDFALL_SITE ?? path.join(__dirname, '../build/web');

// The scenario that fills a W x H pond with N ducks, then runs on.
function fill(width, height, ducks) {
  const lines = [];
  for (let i = 0; i < ducks; ++i) {
    lines.push(`move ${(i * 337) % width} ${(i * 191) % Math.floor(height / 2)}`);
    lines.push(i % 2 ? 'tap A' : 'click', 'frames 1');
  }
  lines.push('frames 1000000');
  return `${lines.join('\n')}\n`;
}

function serve(scenarios) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png' };
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://localhost').pathname) || 'index.html';
    if (scenarios[name]) return response.writeHead(200, { 'Content-Type': 'text/plain' }).end(scenarios[name]);
    fs.readFile(path.join(site, name), (error, data) => {
      if (error) return response.writeHead(404).end();
      response.writeHead(200, { 'Content-Type': types[path.extname(name)] }).end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function measure(browser, port, size, ducks) {
  const page = await browser.newPage();
  const [width, height] = size.split('x').map(Number);
  await page.setViewport({ width: width + 400, height: height + 100 });
  await page.goto(`http://127.0.0.1:${port}/?replay=fill-${size}-${ducks}.txt&size=${size}&ducks=${ducks}`);
  // The drops take N frames; 300 more let the pond settle.
  const start = ducks + 300;
  await page.waitForFunction((n) => Module.calledRun && Module._pondfallframes() >= n,
    { timeout: 0, polling: 500 }, start);
  // The page's own work (the game's frames: physics, drawing calls) apart from what the
  // browser does after them (rasterising in the GPU process, compositing).
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const scripttime = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'ScriptDuration').value;
  const scriptbefore = await scripttime();
  const times = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    let last = Module._pondfallframes();
    const end = performance.now() + 10000;
    function note(t) {
      const now = Module._pondfallframes();
      if (now !== last) times.push(t);
      last = now;
      if (t < end) requestAnimationFrame(note);
      else resolve(times);
    }
    requestAnimationFrame(note);
  }));
  const script = (await scripttime()) - scriptbefore;
  await page.close();
  const gaps = times.slice(1).map((t, i) => t - times[i]);
  const seconds = (times[times.length - 1] - times[0]) / 1000;
  return {
    size, ducks,
    fps: (gaps.length / seconds).toFixed(1),
    longest: Math.max(...gaps).toFixed(1),
    over25: gaps.filter((g) => g > 25).length,
    frames: gaps.length,
    script: ((script * 1000) / Math.max(1, gaps.length)).toFixed(1),
  };
}

async function main() {
  const runs = (process.argv.length > 2 ? process.argv.slice(2) : ['800x600:25', '1600x900:400', '1920x1080:888'])
    .map((arg) => arg.split(':'));
  const scenarios = {};
  for (const [size, ducks] of runs) {
    const [w, h] = size.split('x').map(Number);
    scenarios[`fill-${size}-${ducks}.txt`] = fill(w, h, Number(ducks));
  }
  const server = await serve(scenarios);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pondfall-chromium-'));
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid() === 0) args.push('--no-sandbox');
  // A big pond fills slowly: no time limit on waiting for the page.
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, args, protocolTimeout: 0,
  });
  try {
    console.log('page       ducks  frames/s  longest gap (ms)  gaps over 25 ms (of)  script per frame (ms)');
    for (const [size, ducks] of runs) {
      const r = await measure(browser, server.address().port, size, Number(ducks));
      console.log(`${r.size.padEnd(10)} ${String(r.ducks).padStart(5)}  ${r.fps.padStart(8)}  ${r.longest.padStart(16)}  ${`${r.over25} (${r.frames})`.padStart(20)}  ${r.script.padStart(21)}`);
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
