// The browser build in a real headless Chromium: the page reaches its first menu frame, the autoplay bot
// plays a level on the canvas, the picture is not blank, and after a reload the progress (level and
// coins, in IndexedDB) is still there; taps on a touch screen press the game's buttons, and the menu asks
// a banner service of the test's own through the browser's fetch. A Chromium that cannot start fails the test.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = process.env.FANGWOOD_WEB_DIR || path.join(root, 'build/web');
const shots = process.env.FANGWOOD_WEB_SHOTS || '';  // a folder for the screenshots, when asked

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('no Chromium on PATH (set CHROMIUM to its path)');
}

let server, origin, browser;

before(async () => {
  server = spawn('python3', [path.join(root, 'scripts/web-serve'), site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  origin = await new Promise((resolve, reject) => {
    server.stdout.on('data', (d) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(d.toString());
      if (m) resolve(m[0]);
    });
    server.on('exit', (code) => reject(new Error(`web-serve exited with ${code}`)));
  });
  // A software WebGL 2 (SwiftShader) where there is no GPU; none of Chromium's own network traffic.
  browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
  });
});

after(async () => {
  await browser?.close();
  server?.kill();
});

// Runs the page with the given options until the bot reports a won level; what it printed and when.
async function playOneLevel(page, args) {
  const lines = [];
  const won = new Promise((resolve) => {
    page.on('console', (m) => {
      lines.push(m.text());
      const r = /^level\s+(\d+) .* coins\s+(\d+)/.exec(m.text());
      if (r) resolve({ level: Number(r[1]), coins: Number(r[2]) });
    });
  });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(`${origin}?args=${encodeURIComponent(args)}`);
  await page.waitForFunction(() => window.fangwoodFirstFrameMs !== undefined, null, { timeout: 60_000 });
  const firstFrameMs = await page.evaluate(() => window.fangwoodFirstFrameMs);
  const frames0 = await page.evaluate(() => window.fangwoodFrames || 0);
  const t0 = Date.now();
  let timer;
  const result = await Promise.race([
    won,
    new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`no level won in 240 s; page errors: ${errors.join('; ')}; ` +
        `last output: ${lines.slice(-5).join(' | ')}`)), 240_000);
    }),
  ]).finally(() => clearTimeout(timer));
  const frames = (await page.evaluate(() => window.fangwoodFrames || 0)) - frames0;
  return { ...result, firstFrameMs, fps: frames / ((Date.now() - t0) / 1000), errors };
}

// Share of the picture's pixels that differ from its most common colour, in the page's own decoder.
async function notBlankShare(page, png) {
  return page.evaluate(async (b64) => {
    const img = await createImageBitmap(await (await fetch(`data:image/png;base64,${b64}`)).blob());
    const c = new OffscreenCanvas(img.width, img.height).getContext('2d');
    c.drawImage(img, 0, 0);
    const px = c.getImageData(0, 0, img.width, img.height).data;
    const counts = new Map();
    for (let i = 0; i < px.length; i += 16) {
      const key = (px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | px[i + 2] >> 3;
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const top = Math.max(...counts.values());
    return 1 - top / (px.length / 16);
  }, png.toString('base64'));
}

// Share of the pixels that differ clearly between two pictures of the same size, in the page's own decoder.
async function changedShare(page, a, b) {
  return page.evaluate(async ([a64, b64]) => {
    const pixels = async (b64) => {
      const img = await createImageBitmap(await (await fetch(`data:image/png;base64,${b64}`)).blob());
      const c = new OffscreenCanvas(img.width, img.height).getContext('2d');
      c.drawImage(img, 0, 0);
      return c.getImageData(0, 0, img.width, img.height).data;
    };
    const [pa, pb] = [await pixels(a64), await pixels(b64)];
    let changed = 0;
    for (let i = 0; i < pa.length; i += 4) {
      const d = Math.abs(pa[i] - pb[i]) + Math.abs(pa[i + 1] - pb[i + 1]) + Math.abs(pa[i + 2] - pb[i + 2]);
      if (d > 48) changed++;
    }
    return changed / (pa.length / 4);
  }, [a.toString('base64'), b.toString('base64')]);
}

test('a level is played on the canvas and its progress outlives a reload', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  // The bot plays on from the save (the page's IndexedDB folder), one level at a time.
  const args = '--autoplay --levels 1 --data-dir /save';
  const first = await playOneLevel(page, args);
  assert.deepEqual(first.errors, []);
  const png = await page.screenshot();
  if (shots) writeFileSync(path.join(shots, 'browser-level.png'), png);
  const share = await notBlankShare(page, png);
  assert.ok(share > 0.2, `the screenshot is nearly one colour (${(100 * share).toFixed(1)}% differs)`);
  // The save is flushed after each durable write; let the last flush finish before the reload.
  await page.waitForFunction(() => Module.fangwoodSave && !Module.fangwoodSave.running, null, { timeout: 30_000 });

  await page.reload();
  const second = await playOneLevel(page, args);
  assert.equal(second.level, first.level + 1, 'the reloaded game did not go on from the level won');
  assert.ok(second.coins > first.coins, `coins ${second.coins} after the reload, ${first.coins} before`);
  console.log(`browser: first menu frame ${first.firstFrameMs.toFixed(0)} ms after load; ` +
              `${first.fps.toFixed(1)} fps over level ${first.level}, ${second.fps.toFixed(1)} fps over level ${second.level}`);
  await context.close();
});

test('taps on a touch screen reach the game through SDL', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(origin);
  await page.waitForFunction(() => window.fangwoodFirstFrameMs !== undefined, null, { timeout: 60_000 });
  // A fresh save opens on the daily reward; its Claim & Close, then the menu's Play, by touch alone.
  await page.waitForTimeout(1500);
  const reward = await page.screenshot();
  await page.touchscreen.tap(370, 506);
  await page.waitForTimeout(1000);
  const menu = await page.screenshot();
  await page.touchscreen.tap(640, 316);
  await page.waitForTimeout(2000);
  const choice = await page.screenshot();
  if (shots) writeFileSync(path.join(shots, 'browser-touch.png'), choice);
  assert.deepEqual(errors, []);
  const closed = await changedShare(page, reward, menu);
  assert.ok(closed > 0.2, `the reward stayed up after a tap on its button (${(100 * closed).toFixed(1)}% changed)`);
  const played = await changedShare(page, menu, choice);
  assert.ok(played > 0.4, `the menu stayed after a tap on Play (${(100 * played).toFixed(1)}% changed)`);
  await context.close();
});

test('the banner is asked for through the browser\'s fetch', async () => {
  // A banner service of our own on another port: it notes each request and answers with an empty list.
  const asked = [];
  let heard;
  const firstAsk = new Promise((resolve) => { heard = resolve; });
  const banners = createServer((req, res) => {
    asked.push(req.url);
    heard(req.url);
    res.writeHead(200, { 'Content-Type': 'application/json', 'Access-Control-Allow-Origin': '*',
                         'Cross-Origin-Resource-Policy': 'cross-origin' });
    res.end('[]');
  });
  await new Promise((resolve) => banners.listen(0, '127.0.0.1', resolve));
  const host = `http://127.0.0.1:${banners.address().port}`;
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  try {
    const page = await context.newPage();
    // The menu asks on every second start, counted in the save: one start, then a reload.
    await page.goto(`${origin}?args=${encodeURIComponent(`--banner-host ${host} --data-dir /save`)}`);
    await page.waitForFunction(() => window.fangwoodFirstFrameMs !== undefined, null, { timeout: 60_000 });
    await page.waitForTimeout(1000);
    await page.waitForFunction(() => Module.fangwoodSave && !Module.fangwoodSave.running, null, { timeout: 30_000 });
    assert.deepEqual(asked, [], 'the first start already asked for a banner');
    await page.reload();
    let timer;
    await Promise.race([firstAsk, new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error('the page never asked the banner service')), 30_000);
    })]).finally(() => clearTimeout(timer));
    assert.equal(asked[0], '/advertisement_portal/api/androidBanners');
  } finally {
    await context.close();
    banners.close();
  }
});

test('a browser without WebGL 2 gets a message, not a blank page', async () => {
  const bare = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ['--disable-webgl', '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic'],
  });
  try {
    const page = await bare.newPage();
    await page.goto(origin);
    const status = await page.locator('#status').textContent();
    assert.match(status, /WebGL 2/);
    assert.ok(await page.locator('#cover').isVisible());
  } finally {
    await bare.close();
  }
});
