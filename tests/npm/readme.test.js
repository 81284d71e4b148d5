// The README as a user reads it: its first world runs and prints what it says, the checksum the
// native first world (examples/firstworld.cpp, PONDFALL_FIRSTWORLD) prints; and it documents
// every call of the package, as index.d.ts declares every one.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { packagedir, physics, source } from './physics.js';
import { codeblocks, readme, userproject } from './readme.js';

const firstworld = process.env.PONDFALL_FIRSTWORLD ?? path.join(source, 'build/release/bin/firstworld');

test('the first world prints what the README says, with the native checksum', () => {
  const folder = userproject();
  try {
    fs.writeFileSync(path.join(folder, 'first.js'), codeblocks[0]);
    const printed = execFileSync(process.execPath, ['first.js'], { cwd: folder, encoding: 'utf8' }).trim();
    const nativesum = /^checksum 0x([0-9a-f]{16})$/m.exec(execFileSync(firstworld, { encoding: 'utf8' }))[1];
    assert.equal(printed, `579 579 ${nativesum}`);
    assert.ok(readme.includes(`It prints \`${printed}\``), `the README says it prints ${printed}`);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('every call is documented and typed', () => {
  const types = fs.readFileSync(path.join(packagedir, 'index.d.ts'), 'utf8');
  const names = [
    ...Object.getOwnPropertyNames(physics.World.prototype).filter((name) => name !== 'constructor'),
    ...Object.keys(physics), 'loadPhysics',
  ];
  assert.ok(['gravy', 'addPoint', 'pointCount', 'capacity'].every((name) => names.includes(name)), names.join(' '));
  for (const name of names) {
    assert.match(readme, new RegExp(`^\\|.*\`(world\\.|physics\\.)?${name}\\b`, 'm'), `the README's tables document ${name}`);
    assert.match(types, new RegExp(`\\b${name}\\b[(:?<]`), `index.d.ts declares ${name}`);
  }
});
