// The tarball that `npm pack` made, as a user gets it: installed into a fresh project with no
// network, imported there by its name, it steps the scenes to the checksums of the package
// built here; and it holds the package's files and nothing else, with no dependencies.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';

import { fixture, packagedir, physics } from './physics.js';
import { checksums } from './scene.js';

const version = process.env.PONDFALL_VERSION ?? JSON.parse(fs.readFileSync(path.join(packagedir, 'package.json'))).version;
const tarball = path.join(packagedir, `pondfall-physics-${version}.tgz`);
const project = fs.mkdtempSync(path.join(os.tmpdir(), 'pondfall-physics-user-'));
after(() => fs.rmSync(project, { recursive: true, force: true }));

test('the tarball holds the package and nothing else', () => {
  const files = execFileSync('tar', ['-tzf', tarball], { encoding: 'utf8' }).trim().split('\n').sort();
  assert.deepEqual(files, ['LICENSE', 'README.md', 'index.d.ts', 'index.js', 'package.json', 'pondfall-physics.wasm']
    .map((name) => `package/${name}`));
  const manifest = JSON.parse(execFileSync('tar', ['-xzOf', tarball, 'package/package.json'], { encoding: 'utf8' }));
  assert.deepEqual([manifest.name, manifest.version, manifest.type], ['pondfall-physics', version, 'module']);
  assert.equal(manifest.dependencies, undefined);
});

test('installed offline into a new project, it is imported by its name and gives the same bits', () => {
  fs.writeFileSync(path.join(project, 'package.json'), JSON.stringify({ name: 'first-world', private: true, type: 'module' }));
  // --offline: npm may take nothing from the network, and the package needs nothing from it.
  execFileSync('npm', ['install', '--offline', '--no-audit', '--no-fund', tarball],
    { cwd: project, env: { ...process.env, npm_config_cache: path.join(project, '.npm') }, stdio: 'pipe' });
  const installed = JSON.parse(fs.readFileSync(path.join(project, 'package-lock.json'))).packages;
  assert.deepEqual(Object.keys(installed).sort(), ['', 'node_modules/pondfall-physics']);

  const scene = new URL('./scene.js', import.meta.url);
  fs.writeFileSync(path.join(project, 'main.js'), `
    import fs from 'node:fs';
    import { loadPhysics } from 'pondfall-physics';
    import { checksums } from ${JSON.stringify(scene.href)};
    console.log(checksums(await loadPhysics(), fs.readFileSync(${JSON.stringify(fixture)})).join('\\n'));
  `);
  const printed = execFileSync(process.execPath, ['main.js'], { cwd: project, encoding: 'utf8' }).trim().split('\n');
  assert.deepEqual(printed, checksums(physics, fs.readFileSync(fixture)));
});
