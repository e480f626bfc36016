// The browser build in a real browser: node tests/web/browser.mjs chromium|firefox [WEB_DIR]
//
// Each check runs on a page of its own (with its own storage), the long autoplay beside the others:
//   - the page loads and draws with no console error, a device's wish for less motion turns the
//     game's reduced motion on, a touch on Play reaches the Map (touch events
//     alone, no mouse events beside them), the browser's back is the game's back key there, and what
//     the game stored is in the browser's storage while it plays on;
//   - a hidden page pauses and mutes the game at once, and resumes when shown again;
//   - a portrait screen shows the "turn your device" card over a paused game; landscape resumes;
//   - ?autoplay&room=1 wins room 1, and a reload keeps what the run stored (the tutorial done);
//   - a browser that refuses its storage plays on and says so on the console;
//   - a failed data download, and a page opened from a file, say so on the page.
// Prints one line per check and exits 1 when any failed.
import { mkdtempSync, readFileSync, readdirSync, rmSync, symlinkSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const { launch } = await import(path.join(root, 'web/browsers.mjs'));
const { serve } = await import(path.join(root, 'web/serve.mjs'));

const browserName = process.argv[2];
const webDir = path.resolve(process.argv[3] || path.join(root, 'build/web'));
if (!['chromium', 'firefox'].includes(browserName)) {
  console.error('usage: node tests/web/browser.mjs chromium|firefox [WEB_DIR]');
  process.exit(2);
}
try {
  readFileSync(path.join(webDir, 'tidyrooms.wasm'));
} catch {
  console.error(`browser: no browser build in ${webDir} (scripts/web builds it)`);
  process.exit(1);
}

const landscape = { width: 960, height: 540 };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Where the Play button's centre is on a landscape page: btnPlay's place on the 1920x1080 canvas of
// the Home scene, which a 16:9 page shows whole at its own scale.
function playButtonAt({ width, height }) {
  const home = JSON.parse(readFileSync(path.join(root, 'assets/scenes/Home.json'), 'utf8'));
  const find = (objects) => {
    for (const o of objects || []) {
      if (o.name === 'btnPlay') return o;
      const inner = find(o.children);
      if (inner) return inner;
    }
    return null;
  };
  const rect = find(home.objects).components.find((c) => c.type === 'RectTransform');
  const scale = height / 1080;
  return { x: width / 2 + rect.anchoredPosition[0] * scale, y: height / 2 - rect.anchoredPosition[1] * scale };
}

const gameTime = (page) => page.evaluate(() => Module._tidy_game_time());
const errorsOf = (page) => [...page.errors, ...page.lines.filter((l) => l.type === 'error').map((l) => l.text)];

const pausedOf = (page) => page.evaluate(() => Module._tidy_paused());

// A headless browser shows every page: the test makes the page go to the background as a browser
// does when its tab is hidden. It says it is hidden, and it gets no animation frames until shown.
function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    // emscripten's main loop skips a frame whose preMainLoop says false.
    Module.preMainLoop = h ? () => false : undefined;
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function loadsAndATouchOnPlayReachesTheMap(browser, url) {
  const page = await browser.newPage(landscape);
  try {
    // A device that asks for less motion, as its accessibility settings say: the page's media query.
    await page.beforeLoad(() => {
      const real = window.matchMedia.bind(window);
      window.matchMedia = (query) => (/prefers-reduced-motion:\s*reduce/.test(query)
        ? { matches: true, media: query, addEventListener() {}, removeEventListener() {}, addListener() {}, removeListener() {} }
        : real(query));
    });
    await page.goto(`${url}/index.html`);
    await page.waitFor(() => window.tidyFirstFrameAt);
    await page.waitForLine(/^scene: Home$/, 60000);
    // With nothing stored yet, the device's wish is the game's reduced-motion switch.
    await page.waitForLine(/^reduced motion: on$/, 5000);
    // Touches arrive as touch events alone: the game cancels the mouse events a browser would add.
    await page.evaluate(() => {
      window.tidyTouches = { touchstart: 0, mousedown: 0 };
      for (const kind of Object.keys(window.tidyTouches)) {
        document.addEventListener(kind, () => ++window.tidyTouches[kind], true);
      }
    });
    const play = playButtonAt(landscape);
    // The title screen takes touches once its opening animation is over: tap until the Map loads,
    // giving each tap time to be taken, since a tap that comes after the Map has loaded lands on its
    // middle card and goes into the room.
    for (let i = 0; i < 12 && !page.lines.some((l) => l.text === 'scene: Map'); ++i) {
      await sleep(500);
      await page.tap(play.x, play.y);
      await page.waitForLine(/^scene: Map$/, 5000).catch(() => {});
    }
    await page.waitForLine(/^scene: Map$/, 10000);
    await sleep(500);
    const touches = await page.evaluate(() => window.tidyTouches);
    if (!touches.touchstart || touches.mousedown) throw new Error(`the taps came as ${JSON.stringify(touches)}`);
    // The browser's back, once the page has been touched, is the game's back key: the Map asks to leave.
    // The Map takes no key while it is still coming in (its blocker is up), as on the desktop, so a
    // back that came too early is given again on a new entry.
    const beforeBack = page.lines.length;
    for (let i = 0; i < 5 && !page.lines.slice(beforeBack).some((l) => /btnBackClick/.test(l.text)); ++i) {
      if (i > 0) await page.evaluate(() => history.pushState({ tidyrooms: true }, ''));
      await page.evaluate(() => history.back());
      await page.waitForLine(/btnBackClick/, 2000, beforeBack).catch(() => {});
    }
    await page.waitForLine(/btnBackClick/, 1000, beforeBack).catch((e) => {
      throw new Error(`${e.message}; the game's last lines: ${page.lines.slice(-12).map((l) => l.text).join(' | ')}`);
    });
    const errors = errorsOf(page);
    if (errors.length) throw new Error(`console errors: ${errors.join(' | ')}`);
    const canvas = await page.evaluate(() => [document.getElementById('canvas').width, window.innerWidth * devicePixelRatio]);
    if (canvas[0] !== Math.round(canvas[1])) throw new Error(`the canvas is ${canvas[0]} pixels wide, not the screen's ${canvas[1]}`);
    // What the run wrote (the start count, at the loading screen) is in the browser's storage while
    // the game plays on: a second tab of the page reads it there.
    const tab = await page.beside();
    try {
      await tab.goto(`${url}/index.html?print-prefs`);
      await tab.waitForLine(/^appStartedNumber=1$/, 30000);
    } finally {
      await tab.close();
    }
  } finally {
    await page.close();
  }
}

async function aHiddenPagePausesAndResumes(browser, url) {
  const page = await browser.newPage(landscape);
  try {
    await page.goto(`${url}/index.html?scene=Home`);
    await page.waitFor(() => window.tidyFirstFrameAt);
    await sleep(500);
    await setHidden(page, true);
    await page.waitForLine(/^page: paused$/, 5000);
    // Paused and muted at once, with no frame to come.
    if ((await pausedOf(page)) !== 3) throw new Error(`hidden, the game is not paused and muted (${await pausedOf(page)})`);
    const still = await gameTime(page);
    const mark = page.lines.length;
    await setHidden(page, false);
    await page.waitForLine(/^page: resumed$/, 5000, mark);
    await sleep(200);
    if ((await pausedOf(page)) !== 0) throw new Error(`shown, the game stays paused (${await pausedOf(page)})`);
    await sleep(1000);
    const after = await gameTime(page);
    if (!(after > still + 0.3)) throw new Error(`game time stood still once shown: ${still} s, then ${after} s`);
    const errors = errorsOf(page);
    if (errors.length) throw new Error(`console errors: ${errors.join(' | ')}`);
  } finally {
    await page.close();
  }
}

async function portraitShowsTheTurnCardOverAPausedGame(browser, url) {
  const page = await browser.newPage({ width: landscape.height, height: landscape.width });
  try {
    await page.goto(`${url}/index.html?scene=Home`);
    await page.waitFor(() => window.tidyFirstFrameAt);
    await page.waitForLine(/^page: paused$/, 5000);
    if (!(await page.evaluate(() => !document.getElementById('turn').hidden))) throw new Error('no turn card in portrait');
    if ((await pausedOf(page)) !== 3) throw new Error(`under the card, the game is not paused and muted (${await pausedOf(page)})`);
    const stopped = await gameTime(page);
    await sleep(700);
    if ((await gameTime(page)) !== stopped) throw new Error('the game ran on under the turn card');
    const mark = page.lines.length;
    await page.setSize(landscape.width, landscape.height);
    await page.waitForLine(/^page: resumed$/, 5000, mark);
    if (await page.evaluate(() => !document.getElementById('turn').hidden)) throw new Error('the turn card stayed in landscape');
    const errors = errorsOf(page);
    if (errors.length) throw new Error(`console errors: ${errors.join(' | ')}`);
  } finally {
    await page.close();
  }
}

async function autoplayWinsRoomOneAndAReloadKeepsTheStore(browser, url) {
  const page = await browser.newPage(landscape);
  try {
    await page.goto(`${url}/index.html?autoplay&room=1&seed=5`);
    const line = await page.waitForLine(/^room 1: /, 240000);
    if (!/^room 1: won /.test(line)) throw new Error(line);
    await page.waitFor(() => window.tidyExitCode !== undefined);
    const code = await page.evaluate(() => window.tidyExitCode);
    if (code !== 0) throw new Error(`exit code ${code}`);
    const errors = errorsOf(page);
    if (errors.length) throw new Error(`console errors: ${errors.join(' | ')}`);
    // The page again, as a player who comes back: the store in the browser's storage still holds it.
    const mark = page.lines.length;
    await page.goto(`${url}/index.html?print-prefs`);
    await page.waitForLine(/^TUTORIAL=1$/, 30000, mark);
    await page.waitForLine(/^LastLevel=2$/, 5000, mark);
  } finally {
    await page.close();
  }
}

async function aBrowserThatRefusesStoragePlaysOnAndSaysSo(browser, url) {
  const page = await browser.newPage(landscape);
  try {
    // As a private window may: the page's storage throws when touched.
    await page.beforeLoad(() => {
      Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('refused', 'SecurityError'); } });
    });
    await page.goto(`${url}/index.html?scene=Home`);
    await page.waitForLine(/refused its storage/, 30000);
    await page.waitFor(() => window.tidyFirstFrameAt);
    await page.waitForLine(/^scene: Home$/, 10000);
    const errors = errorsOf(page);
    if (errors.length) throw new Error(`console errors: ${errors.join(' | ')}`);
  } finally {
    await page.close();
  }
}

async function aFailedDownloadAndAFilePageSaySo(browser, url, brokenUrl) {
  const page = await browser.newPage(landscape);
  try {
    const says = async (pattern) => {
      await page.waitFor(() => !document.getElementById('message').hidden, undefined, 30000);
      const title = await page.evaluate(() => document.querySelector('#message .title').textContent);
      if (!pattern.test(title)) throw new Error(`the page says "${title}"`);
    };
    await page.goto(`${brokenUrl}/index.html`);
    await says(/could not be downloaded/);
    await page.goto(`file://${webDir}/index.html`);
    await says(/from a web address/);
  } finally {
    await page.close();
  }
}

// The same page with its data missing, as a failed download leaves it.
function brokenCopy() {
  const dir = mkdtempSync(path.join(tmpdir(), 'tidy-web-broken-'));
  for (const f of readdirSync(webDir)) if (f !== 'tidyrooms.data') symlinkSync(path.join(webDir, f), path.join(dir, f));
  return dir;
}

const server = await serve(webDir, { port: 0, quiet: true });
const brokenDir = brokenCopy();
const brokenServer = await serve(brokenDir, { port: 0, quiet: true });
const url = `http://127.0.0.1:${server.address().port}`;
const brokenUrl = `http://127.0.0.1:${brokenServer.address().port}`;
let browser;
let failed = 0;
// TIDY_WEB_ONLY=PATTERN runs only the checks whose names match (while working on one).
const only = process.env.TIDY_WEB_ONLY ? new RegExp(process.env.TIDY_WEB_ONLY) : null;
const check = async (name, run) => {
  if (only && !only.test(name)) return;
  const start = Date.now();
  try {
    await run();
    console.log(`ok ${browserName}: ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
  } catch (e) {
    ++failed;
    console.log(`FAILED ${browserName}: ${name}: ${e.message}`);
  }
};
try {
  browser = await launch(browserName);
  const autoplay = check('?autoplay&room=1 wins room 1, and a reload keeps the store',
                         () => autoplayWinsRoomOneAndAReloadKeepsTheStore(browser, url));
  await check('the page loads with no console error, a touch on Play reaches the Map, back is the back key',
              () => loadsAndATouchOnPlayReachesTheMap(browser, url));
  await check('a hidden page pauses and resumes when shown', () => aHiddenPagePausesAndResumes(browser, url));
  await check('a portrait screen shows the turn card over a paused game',
              () => portraitShowsTheTurnCardOverAPausedGame(browser, url));
  await check('a browser that refuses storage plays on and says so',
              () => aBrowserThatRefusesStoragePlaysOnAndSaysSo(browser, url));
  await check('a failed download and a file page say so', () => aFailedDownloadAndAFilePageSaySo(browser, url, brokenUrl));
  await autoplay;
} catch (e) {
  ++failed;
  console.log(`FAILED ${browserName}: ${e.message}`);
} finally {
  if (browser) await browser.close();
  server.close();
  brokenServer.close();
  rmSync(brokenDir, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
