// The browser build played as a phone: headless Chromium with Pixel 5 emulation, touch input
// through the DevTools protocol, the game's state read through the page's hooks (PageHooks.cpp).
// Usage: node phone-test.mjs BUILD_DIR [SHOTS_DIR] [--bot]
//   --bot also lets the autoplay bot (?autoplay=1&seed=7) build Map0's dam in the page.
import { chromium, devices } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { createReadStream, existsSync, mkdirSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, resolve } from 'node:path';

const args = process.argv.slice(2);
const withBot = args.includes('--bot');
const [buildDir, shotsDir = join(buildDir ?? '.', 'web-shots')] = args.filter((a) => !a.startsWith('--'));
if (!buildDir || !existsSync(join(buildDir, 'damworks.html'))) {
  console.error('usage: node phone-test.mjs BUILD_DIR [SHOTS_DIR] [--bot] (BUILD_DIR holds damworks.html)');
  process.exit(2);
}
mkdirSync(shotsDir, { recursive: true });

// The page is served from this machine only.
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const root = resolve(buildDir);
const server = createServer((request, response) => {
  const path = join(root, new URL(request.url, 'http://localhost').pathname);
  if (!path.startsWith(root + '/') || !existsSync(path) || !statSync(path).isFile()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': TYPES[extname(path)] ?? 'application/octet-stream' });
  createReadStream(path).pipe(response);
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;

// Users' browsers may live elsewhere than Debian's: CHROMIUM names one, else the one on PATH.
const executablePath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({
  executablePath,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
});

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

const gameSeconds = (page) => page.evaluate(() => Module.ccall('damworks_game_seconds', 'number', [], []));
const beaverAt = async (page) => {
  const text = await page.evaluate(() => Module.ccall('damworks_beaver_position', 'string', [], []));
  return text ? text.split(' ').map(Number) : null;
};
const launches = (page) => page.evaluate(() => Module.ccall('damworks_saved_int', 'number', ['string'], ['VT_PLAYER_LAUNCH_COUNT1']));
const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

// Waits until the game has run `seconds` more seconds of its own time.
async function playFor(page, seconds) {
  const until = (await gameSeconds(page)) + seconds;
  await page.waitForFunction((t) => Module.ccall('damworks_game_seconds', 'number', [], []) >= t, until, { timeout: 60000, polling: 50 });
}

async function openGame(page, query = '') {
  await page.goto(`${origin}/damworks.html${query}`);
  await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 120000 });
  await playFor(page, 1);
}

// Coarse facts of a screenshot, worked out by the page's own image decoder: how many colours
// (in steps of 16), how much of the picture its most common colour covers, and its mean
// brightness (0 to 255).
async function pictureFacts(page, png) {
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const counts = new Map();
    let light = 0;
    for (let i = 0; i < pixels.length; i += 16) {
      light += (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3;
      const key = ((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4);
      counts.set(key, (counts.get(key) ?? 0) + 1);
    }
    const most = Math.max(...counts.values());
    return { colours: counts.size, dominant: most / (pixels.length / 16), brightness: light / (pixels.length / 16) };
  }, png.toString('base64'));
}

async function shot(page, name) {
  const png = await page.screenshot({ path: join(shotsDir, `${name}.png`) });
  return pictureFacts(page, png);
}

// One finger through the DevTools protocol, as a phone's touch screen delivers it.
async function drag(page, session, from, to, steps) {
  const point = (t) => [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1 }];
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
  for (let i = 1; i <= steps; i++) {
    await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(Math.min(1, (2 * i) / steps)) });
    await playFor(page, 0.1);
  }
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function tap(page, session, at) {
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...at, id: 2 }] });
  await playFor(page, 0.1);
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await playFor(page, 0.5);
}

// The tab goes to the background, as when the player switches apps.
async function hideTab(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

try {
  const context = await browser.newContext({ ...devices['Pixel 5'] });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  const session = await context.newCDPSession(page);
  const { width, height } = page.viewportSize();

  await openGame(page);
  const start = await shot(page, 'start');
  check(start.colours >= 8 && start.dominant < 0.95, `the start view is drawn (${start.colours} colours, ${(start.dominant * 100).toFixed(0)}% one colour)`);

  const before = await beaverAt(page);
  await drag(page, session, { x: width * 0.5, y: height * 0.7 }, { x: width * 0.5, y: height * 0.45 }, 20);
  const after = await beaverAt(page);
  check(before && after && distance(before, after) > 1, `a drag moves the beaver (from ${before} to ${after})`);
  const hud = await shot(page, 'hud-after-drag');
  check(hud.colours >= 8, `the HUD after the drag is drawn (${hud.colours} colours)`);

  // The gear at the top right opens the settings; their X closes them.
  await tap(page, session, { x: width * 0.917, y: height * 0.044 });
  const settings = await shot(page, 'settings');
  // The panel and the dimmed island behind it make the picture much darker.
  check(settings.colours >= 8 && settings.brightness < 0.75 * hud.brightness,
    `the settings screen is drawn over the dimmed island (brightness ${settings.brightness.toFixed(0)} against ${hud.brightness.toFixed(0)})`);
  await tap(page, session, { x: width * 0.819, y: height * 0.268 });
  const closed = await pictureFacts(page, await page.screenshot());
  check(closed.brightness > 0.9 * hud.brightness, `the settings close again (brightness ${closed.brightness.toFixed(0)})`);

  // Hidden, the game stops and writes its progress to the page's storage.
  const saves = await page.evaluate(() => Module.persistedCount);
  await hideTab(page);
  await page.waitForFunction((n) => Module.persistedCount > n, saves, { timeout: 30000 });
  const hiddenAt = await gameSeconds(page);
  await page.waitForTimeout(500);  // the browser's frames go on; the game's time must not
  check((await gameSeconds(page)) === hiddenAt, 'the game pauses while the tab is hidden');
  const launched = await launches(page);

  await page.reload();
  await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 120000 });
  await playFor(page, 0.5);
  const relaunched = await launches(page);
  check(launched >= 1 && relaunched === launched + 1,
    `the saved progress outlives a reload (launch ${launched}, then launch ${relaunched})`);
  check(errors.length === 0, `no page errors${errors.length ? ': ' + errors.join(' | ') : ''}`);
  await context.close();

  if (withBot) {
    const botContext = await browser.newContext({ ...devices['Pixel 5'] });
    const botPage = await botContext.newPage();
    const botErrors = [];
    botPage.on('pageerror', (error) => botErrors.push(error.message));
    let done = null;
    let timer;
    const over = new Promise((resolveOver) => {
      botPage.on('console', (message) => {
        const text = message.text();
        if (text.startsWith('[autoplay')) console.log(`     ${text}`);
        const m = text.match(/\[autoplay\] map 0's dam done after (\d+) s of game time/);
        if (m) { done = Number(m[1]); resolveOver(); }
      });
      botPage.on('crash', () => { botErrors.push('the page crashed'); resolveOver(); });
      timer = setTimeout(resolveOver, 900000);
    });
    await openGame(botPage, '?autoplay=1&seed=7');
    const wall = Date.now();
    await over;
    clearTimeout(timer);
    await shot(botPage, 'bot-map0-dam-done');
    check(done !== null, `the bot finishes Map0's dam in the page (${done} s of game time, ${((Date.now() - wall) / 1000).toFixed(0)} s of wall time)`);
    check(botErrors.length === 0, `no page errors while the bot plays${botErrors.length ? ': ' + botErrors.join(' | ') : ''}`);
    await botContext.close();
  }
} finally {
  await browser.close();
  server.close();
}
console.log(failures ? `${failures} check(s) failed; screenshots in ${shotsDir}` : `all checks passed; screenshots in ${shotsDir}`);
process.exit(failures ? 1 : 0);
