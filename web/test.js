// The browser test of the WebAssembly build (scripts/web --test): Debian's
// chromium, headless, driven through puppeteer-core, against the page served
// from build/web on a free port of 127.0.0.1.
//
//   node web/test.js DIR SCREENSHOT
//
// Steps, each failing with its name: open the arena at a phone's size with
// touch, wait for the first frame, check that it is drawn, tap the sea and
// check that each shot costs the cannon's level in gold (and that sound
// starts with the first tap), reload and find the same gold, count frames
// for 10 s, then stop the server and open the page again from the service
// worker's cache. Figures: time to the first frame (several fresh visits:
// median and range) and frames per second.
'use strict';
const fs = require('fs');
const path = require('path');
const { serve } = require('./serve.js');

const CHROMIUM = process.env.REEF_CHROMIUM || '/usr/bin/chromium';
// A phone held across (844x390 CSS pixels at three device pixels each).
const VIEW = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const FRESH_VISITS = 5;

let step = 'start';
function fail(why) {
  throw new Error(`step "${step}": ${why}`);
}

async function waitFor(page, what, expression, timeoutMs) {
  try {
    await page.waitForFunction(expression, { timeout: timeoutMs, polling: 50 });
  } catch (e) {
    const logs = await page.evaluate(() => (window.reef ? window.reef.logs.slice(-15) : [])).catch(() => []);
    fail(`${what} did not happen within ${timeoutMs} ms; the game's last log lines:\n  ${logs.join('\n  ')}`);
  }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// Opens the page and waits for the first frame; returns ms from opening.
async function openArena(page, url) {
  await page.goto(url, { waitUntil: 'load', timeout: 30000 });
  await waitFor(page, 'the first frame', () => window.reef && window.reef.firstFrameMs !== null, 30000);
  return page.evaluate(() => window.reef.firstFrameMs);
}

// A fresh save has no "gold" yet: the wallet reads its first-use value, 200
// (game/persistence/PrefKeys.h).
const FIRST_GOLD = 200;

async function gold(page) {
  const stored = await page.evaluate(() => window.reef.gold());
  const g = stored === null ? FIRST_GOLD : stored;
  if (!Number.isInteger(g)) fail(`the store holds no whole gold value (got ${JSON.stringify(g)})`);
  return g;
}

// Waits until gold has not changed for quietMs (bullets and coins settled).
async function settledGold(page, quietMs) {
  let last = await gold(page), since = Date.now();
  const deadline = Date.now() + 30000;
  while (Date.now() - since < quietMs) {
    if (Date.now() > deadline) fail('gold never settled');
    await sleep(100);
    const g = await gold(page);
    if (g !== last) {
      last = g;
      since = Date.now();
    }
  }
  return last;
}

async function main() {
  const [dir, shot] = process.argv.slice(2);
  if (!dir || !shot) {
    console.error('usage: node web/test.js DIR SCREENSHOT');
    process.exit(2);
  }
  step = 'launch chromium';
  if (!fs.existsSync(CHROMIUM)) fail(`no browser at ${CHROMIUM} (Debian's chromium: scripts/setup --web)`);
  let puppeteer;
  try {
    puppeteer = require('puppeteer-core');
  } catch (e) {
    fail(`puppeteer-core is not installed (scripts/setup --web installs web/package-lock.json): ${e.message}`);
  }
  step = 'serve the page';
  const server = await serve(dir, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  console.log(`browser test: page at ${url}`);

  step = 'launch chromium';
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-dev-shm-usage'],
  });
  try {
    // Cold visits in fresh profiles: the time from opening to the first
    // arena frame.
    step = 'first frame (fresh visits)';
    const firstFrames = [];
    for (let i = 0; i < FRESH_VISITS; i++) {
      const ctx = await browser.createBrowserContext();
      const p = await ctx.newPage();
      await p.setViewport(VIEW);
      firstFrames.push(await openArena(p, `${url}?scene=Play`));
      await ctx.close();
    }
    console.log(`browser test: first frame after ${firstFrames.map((t) => t.toFixed(0)).join(', ')} ms;` +
      ` median ${median(firstFrames).toFixed(0)} ms, range ${Math.min(...firstFrames).toFixed(0)}` +
      `-${Math.max(...firstFrames).toFixed(0)} ms`);

    const ctx = await browser.createBrowserContext();
    const page = await ctx.newPage();
    page.on('pageerror', (e) => console.log(`browser test: page error: ${e.message}`));
    await page.setViewport(VIEW);
    step = 'open the arena';
    await openArena(page, `${url}?scene=Play`);
    const scene = await page.evaluate(() => window.reef.dump().scene);
    if (scene !== 'Play') fail(`the page opened scene "${scene}", not the arena ("Play")`);

    step = 'the first frame is drawn';
    await sleep(500);
    const sample = await page.evaluate(() => window.reef.sample());
    console.log(`browser test: frame sample: ${sample.distinct} colours in ${sample.count} points, ${sample.dark} dark`);
    if (sample.distinct < 8 || sample.dark > sample.count / 2) {
      fail(`the canvas looks blank (${sample.distinct} colours, ${sample.dark} of ${sample.count} points dark)`);
    }

    step = 'tap the sea';
    const audioBefore = await page.evaluate(() => window.reef.audioState());
    const level = await page.evaluate(() => window.reef.cannonLevel());
    if (!(level >= 1 && level <= 9)) fail(`the cannon's level reads ${level}`);
    const spots = [[300, 120], [560, 140], [422, 90]];
    for (const [x, y] of spots) {
      const before = await settledGold(page, 1200);
      await page.touchscreen.tap(x, y);
      // The shot is paid in the frame of the tap; a kill pays later.
      await waitFor(page, `a change of gold after the tap at ${x},${y}`,
        `(window.reef.gold() ?? ${FIRST_GOLD}) !== ${before}`, 5000);
      const after = await gold(page);
      if (after !== before - level) {
        fail(`a shot at ${x},${y} took gold from ${before} to ${after}; the cannon (level ${level}) costs ${level}`);
      }
      console.log(`browser test: tap at ${x},${y}: gold ${before} -> ${after} (cannon level ${level})`);
    }
    const audioAfter = await page.evaluate(() => window.reef.audioState());
    console.log(`browser test: audio ${audioBefore} before the first tap, ${audioAfter} after`);
    if (audioAfter !== 'running') fail(`the sound did not start with the taps (audio context ${audioAfter})`);

    step = 'screenshot';
    await sleep(300);
    fs.mkdirSync(path.dirname(shot), { recursive: true });
    await page.screenshot({ path: shot });
    console.log(`browser test: screenshot ${shot}`);

    step = 'reload keeps the gold';
    const kept = await settledGold(page, 2500);
    await waitFor(page, 'the save reaching IndexedDB', '!window.reef.save().busy', 10000);
    await page.reload({ waitUntil: 'load' });
    await waitFor(page, 'the first frame after the reload', () => window.reef && window.reef.firstFrameMs !== null, 30000);
    const reloaded = await gold(page);
    if (reloaded !== kept) fail(`gold was ${kept} before the reload and ${reloaded} after`);
    console.log(`browser test: reload: gold ${reloaded} kept`);

    step = 'frames per second';
    const f0 = await page.evaluate(() => window.reef.frames);
    const t0 = Date.now();
    await sleep(10000);
    const f1 = await page.evaluate(() => window.reef.frames);
    const fps = ((f1 - f0) * 1000) / (Date.now() - t0);
    console.log(`browser test: ${fps.toFixed(1)} frames per second over 10 s`);
    if (f1 <= f0) fail('no frame was drawn in 10 s');

    step = 'offline visit';
    await waitFor(page, 'the service worker controlling the page', 'navigator.serviceWorker.controller !== null', 10000);
    await waitFor(page, 'the offline cache holding the page and its data',
      `caches.keys().then(ks => Promise.all(ks.map(k => caches.open(k).then(c => c.keys()))))
         .then(ls => ls.some(l => l.length >= 6))`, 20000);
    await new Promise((r) => server.close(r));
    server.closeAllConnections && server.closeAllConnections();
    await page.reload({ waitUntil: 'load' });
    await waitFor(page, 'the first frame without the server', () => window.reef && window.reef.firstFrameMs !== null, 30000);
    const offlineGold = await gold(page);
    if (offlineGold !== kept) fail(`offline, gold reads ${offlineGold}, not ${kept}`);
    console.log(`browser test: offline visit: first frame drawn, gold ${offlineGold}`);
    await ctx.close();
  } finally {
    await browser.close();
    server.close();
  }
  console.log('browser test: passed');
}

main().then(() => process.exit(0), (e) => {
  console.error(`browser test FAILED: ${e.message}`);
  process.exit(1);
});
