// Exactness across processors: every committed scenario that has a golden dump, replayed in the
// page (WebAssembly in Chromium or Firefox), shows that golden dump byte for byte.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const web = require('./page.js');

const golden = path.join(web.source, 'tests/replay/golden');
const scenarios = fs.readdirSync(golden).filter((f) => f.endsWith('.out')).map((f) => path.basename(f, '.out'));

const session = web.session();

for (const name of scenarios) {
  test(`${name}: the page replays it to its golden dump`, async () => {
    const page = await web.open(session.browser, session.server, `?replay=scenarios/${name}.txt`, { game: false });
    const { status, dump } = await web.ended(page);
    assert.strictEqual(status, `The replay of scenarios/${name}.txt has ended. Its dumps:`);
    web.savefile(`${name}.out`, dump);
    assert.ok(dump === fs.readFileSync(path.join(golden, `${name}.out`), 'utf8'),
      `the page's dumps differ from tests/replay/golden/${name}.out (they are in ${web.out}/${name}.out)`);
    await page.close();
  });
}
