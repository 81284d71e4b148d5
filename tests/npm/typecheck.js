// tsc --noEmit --strict over the README's first world and types.ts, against the built package's
// index.d.ts, in a project where they import the package by its name (its package.json names
// the types); the console comes from the browser's declarations. TypeScript is the version tests/npm/package-lock.json pins, installed by
// scripts/browsertools.sh into PONDFALL_NPM_TOOLS (build/npmtests/node_modules).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { source } from './physics.js';
import { codeblocks, userproject } from './readme.js';

const tools = process.env.PONDFALL_NPM_TOOLS ?? path.join(source, 'build/npmtests/node_modules');
const tsc = path.join(tools, 'typescript/bin/tsc');
const folder = userproject();
try {
  fs.writeFileSync(path.join(folder, 'readme.ts'), codeblocks[0]);
  fs.copyFileSync(new URL('./types.ts', import.meta.url), path.join(folder, 'types.ts'));
  execFileSync(process.execPath, [tsc, '--noEmit', '--strict', '--target', 'es2022', '--module', 'node16',
    '--moduleResolution', 'node16', '--lib', 'es2022,dom', 'readme.ts', 'types.ts'], { cwd: folder, stdio: 'inherit' });
  console.log("tsc --strict: the README's first world and types.ts agree with index.d.ts");
} catch {
  console.error('tsc --strict found the errors above');
  process.exitCode = 1;
} finally {
  fs.rmSync(folder, { recursive: true, force: true });
}
