// Frames per second of the busiest level (the 29th) at 1280x720, the wolf standing: the browser build in
// headless Chromium (SwiftShader) beside the native build (Mesa's llvmpipe under SDL's offscreen driver),
// one after the other in one run. Run it under `taskset -c 0,1` for two cores (scripts/bench-web does).
// Usage: node fps.mjs NATIVE_FANGWOOD [SECONDS]
import { spawn, execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const native = process.argv[2];
const seconds = Number(process.argv[3] || 20);
const warmup = 8;  // seconds for the level to load and settle

function nativeFps() {
  // The window closes itself after `frames`; the frames after the warm-up are timed from its log.
  const frames = 60 * (warmup + seconds);
  const start = Date.now();
  execFileSync(native, ['--level', '29', '--frames', String(frames), '--screenshot', '/dev/null'],
               { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen' }, stdio: 'ignore' });
  return frames / ((Date.now() - start) / 1000);
}

async function browserFps() {
  const server = spawn('python3', [path.join(root, 'scripts/web-serve'), path.join(root, 'build/web'), '0'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const origin = await new Promise((resolve) => server.stdout.on('data', (d) => {
    const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(d.toString());
    if (m) resolve(m[0]);
  }));
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
    await page.goto(`${origin}?args=${encodeURIComponent('--level 29')}`);
    await page.waitForFunction(() => window.fangwoodFirstFrameMs !== undefined, null, { timeout: 120_000 });
    await page.waitForTimeout(warmup * 1000);
    const f0 = await page.evaluate(() => window.fangwoodFrames);
    await page.waitForTimeout(seconds * 1000);
    return (await page.evaluate(() => window.fangwoodFrames) - f0) / seconds;
  } finally {
    await browser.close();
    server.kill();
  }
}

const web = await browserFps();
const nat = nativeFps();
console.log(`level 29 at 1280x720: browser ${web.toFixed(1)} fps, native ${nat.toFixed(1)} fps (native averaged over ` +
            `its warm-up too); the browser at ${(web / nat).toFixed(2)} of native`);
