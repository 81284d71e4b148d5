// The README's code blocks, and a project where they run: a folder whose node_modules holds
// the built package under its name, as `npm install` would put it.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { packagedir, source } from './physics.js';

export const readme = fs.readFileSync(path.join(source, 'npm/README.md'), 'utf8');
export const codeblocks = [...readme.matchAll(/^```js\n(.*?)^```$/gms)].map((match) => match[1]);

// A new folder where `import 'pondfall-physics'` finds the built package; remove it after use.
export function userproject() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pondfall-physics-readme-'));
  fs.writeFileSync(path.join(folder, 'package.json'), JSON.stringify({ name: 'readme', private: true, type: 'module' }));
  fs.mkdirSync(path.join(folder, 'node_modules'));
  fs.symlinkSync(packagedir, path.join(folder, 'node_modules/pondfall-physics'));
  return folder;
}
