// The browser build's figures (scripts/bench): node bench/web/bench.mjs WEB_DIR BARE_DIR [ROUNDS]
//   - the download as a server sends it (gzip, and brotli for comparison): wasm, js, data and page;
//   - navigation to the first drawn frame in headless Chromium, the game beside the bare SDL2 program
//     drawing room 1's sprites on the same page (BareRoom.cpp), in rounds run back to back, each page
//     in a fresh context (nothing cached), with the median of the rounds;
//   - the busiest room's frame in the browser (its step: update, draw and present; the page's
//     animation frames pace it).
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const { launch } = await import(path.join(root, 'web/browsers.mjs'));
const { serve } = await import(path.join(root, 'web/serve.mjs'));

const [webDir, bareDir, roundsArg, roomArg] = process.argv.slice(2);
const rounds = Number(roundsArg || 7);
const busiest = Number(roomArg || 8);
const mib = (bytes) => (bytes / 1048576).toFixed(2);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];

function download() {
  let gz = 0;
  let br = 0;
  let page = 0;
  const parts = [];
  for (const name of readdirSync(webDir).sort()) {
    const file = path.join(webDir, name);
    if (!statSync(file).isFile()) continue;
    const bytes = readFileSync(file);
    const g = gzipSync(bytes, { level: 9 }).length;
    gz += g;
    br += brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    if (name.startsWith('tidyrooms.')) parts.push(`${name.slice('tidyrooms.'.length)} ${mib(g)}`);
    else page += g;
  }
  console.log(`web download: ${mib(gz)} MiB gzip (${parts.join(', ')}, the page ${mib(page)}), ${mib(br)} MiB brotli` +
              '  (goal: at most 6 MiB)');
}

async function firstFrame(browser, url) {
  const page = await browser.newPage({ width: 1280, height: 720 });
  try {
    await page.goto(url);
    return await page.waitFor(() => window.tidyFirstFrameAt, undefined, 60000);
  } finally {
    await page.close();
  }
}

async function main() {
  download();
  const game = await serve(webDir, { port: 0, quiet: true });
  const bare = await serve(bareDir, { port: 0, quiet: true });
  const gameUrl = `http://127.0.0.1:${game.address().port}/index.html`;
  const bareUrl = `http://127.0.0.1:${bare.address().port}/index.html`;
  const browser = await launch('chromium');
  try {
    const runs = { bare: [], room: [], intro: [] };
    // The browser's own start and the server's compression of each file, outside the figures.
    await firstFrame(browser, bareUrl);
    await firstFrame(browser, `${gameUrl}?room=1`);
    for (let r = 0; r < rounds; ++r) {
      runs.bare.push(await firstFrame(browser, bareUrl));
      runs.room.push(await firstFrame(browser, `${gameUrl}?room=1`));
      runs.intro.push(await firstFrame(browser, gameUrl));
    }
    const base = median(runs.bare);
    console.log(`web first frame: ${base.toFixed(0)} ms  bare SDL2 drawing room 1's sprites (median of ${rounds})`);
    for (const [name, label] of [['room', 'tidyrooms ?room=1'], ['intro', 'tidyrooms (the intro)']]) {
      const ratios = runs[name].map((t, i) => t / runs.bare[i]);
      console.log(`web first frame: ${median(runs[name]).toFixed(0)} ms  ${label}  ${median(ratios).toFixed(2)}x bare` +
                  (name === 'room' ? '  (goal: at most 1.5x)' : ''));
    }

    const page = await browser.newPage({ width: 1280, height: 720 });
    try {
      await page.goto(`${gameUrl}?room=${busiest}&frames=600&frame-stats`);
      await page.waitForLine(/^present: /, 120000);
      for (const l of page.lines) if (/^(frame|update|draw|present): /.test(l.text)) console.log(`web room ${busiest}: ${l.text}`);
    } finally {
      await page.close();
    }
  } finally {
    await browser.close();
    game.close();
    bare.close();
  }
}

await main();
