// Debian's Chromium and Firefox ESR, driven for the page's tests and benchmarks: Chromium through
// playwright-core, Firefox ESR through puppeteer-core over WebDriver BiDi (Playwright's Firefox is
// a patched build of its own). Neither library downloads a browser: both start the machine's own.
//
//   const browser = await launch('chromium');
//   const page = await browser.newPage({ width: 960, height: 540 });
//   await page.goto(url); await page.waitForLine(/^scene: Map$/);
//
// A page keeps every console line (page.lines: {type, text}) and every uncaught error (page.errors).
// Each page has storage of its own, shared only with the pages opened beside it.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);

export const executables = {
  chromium: process.env.TIDY_CHROMIUM || '/usr/bin/chromium',
  firefox: process.env.TIDY_FIREFOX || '/usr/bin/firefox-esr',
};

// Chromium as the machine's probe starts it: no background traffic to a closed network, software
// WebGL (SwiftShader) in place of a GPU.
const chromiumArgs = ['--disable-gpu', '--enable-unsafe-swiftshader', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-quic', '--no-first-run'];

class Page {
  constructor(impl) {
    this.impl = impl;
    this.lines = [];
    this.errors = [];
    this.waiters = new Set();
  }

  heard(type, text) {
    this.lines.push({ type, text });
    for (const w of this.waiters) w();
  }

  // Resolves with the first console line (from the page's start) that matches, else rejects.
  waitForLine(pattern, timeoutMs = 30000, from = 0) {
    return new Promise((resolve, reject) => {
      const check = () => {
        const found = this.lines.slice(from).find((l) => pattern.test(l.text));
        if (!found) return false;
        clearTimeout(timer);
        this.waiters.delete(check);
        resolve(found.text);
        return true;
      };
      const timer = setTimeout(() => {
        this.waiters.delete(check);
        reject(new Error(`no console line like ${pattern} within ${timeoutMs} ms`));
      }, timeoutMs);
      if (!check()) this.waiters.add(check);
    });
  }

  async waitFor(fn, arg, timeoutMs = 30000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const value = await this.evaluate(fn, arg).catch(() => undefined);
      if (value) return value;
      if (Date.now() > end) throw new Error(`the page never got to: ${fn}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }

  // Another page of the same browser context: the same storage, as a second tab of the same site.
  beside() { return this.impl.beside(); }
  // Runs fn in every document the page loads, before its own scripts.
  beforeLoad(fn) { return this.impl.beforeLoad(fn); }
  goto(url) { return this.impl.goto(url); }
  evaluate(fn, arg) { return this.impl.evaluate(fn, arg); }
  tap(x, y) { return this.impl.tap(x, y); }
  setSize(width, height) { return this.impl.setSize(width, height); }
  screenshot(path) { return this.impl.screenshot(path); }
  close() { return this.impl.close(); }
}

async function launchChromium() {
  const { chromium } = require('playwright-core');
  const browser = await chromium.launch({ executablePath: executables.chromium, args: chromiumArgs });
  return {
    name: 'chromium',
    async newPage({ width, height, scale = 1 }, beside = null) {
      const context = beside || await browser.newContext({ viewport: { width, height }, hasTouch: true, deviceScaleFactor: scale });
      const pw = await context.newPage();
      const page = new Page({
        beside: () => this.newPage({ width, height, scale }, context),
        goto: (url) => pw.goto(url),
        beforeLoad: (fn) => pw.addInitScript(fn),
        evaluate: (fn, arg) => pw.evaluate(fn, arg),
        tap: (x, y) => pw.touchscreen.tap(x, y),
        setSize: (w, h) => pw.setViewportSize({ width: w, height: h }),
        screenshot: (path) => pw.screenshot({ path }),
        close: () => (beside ? pw.close() : context.close()),
      });
      pw.on('console', (m) => page.heard(m.type(), m.text()));
      pw.on('pageerror', (e) => page.errors.push(String(e && e.message || e)));
      return page;
    },
    close: () => browser.close(),
  };
}

// Firefox draws WebGL through the system's GL, which needs an X display even when headless: a
// private Xvfb serves it.
async function startXvfb() {
  for (let attempt = 0; attempt < 20; ++attempt) {
    const display = `:${200 + Math.floor(Math.random() * 700)}`;
    if (existsSync(`/tmp/.X11-unix/X${display.slice(1)}`)) continue;
    const xvfb = spawn('Xvfb', [display, '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'], { stdio: 'ignore' });
    const started = await new Promise((resolve) => {
      xvfb.once('exit', () => resolve(false));
      setTimeout(() => resolve(existsSync(`/tmp/.X11-unix/X${display.slice(1)}`)), 1000);
    });
    if (started) return { display, stop: () => xvfb.kill() };
    xvfb.kill();
  }
  throw new Error('Xvfb would not start (scripts/setup installs xvfb)');
}

async function launchFirefox() {
  const puppeteer = require('puppeteer-core');
  const x = await startXvfb();
  let browser;
  try {
    browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: executables.firefox,
      headless: true,
      env: { ...process.env, DISPLAY: x.display },
      // Touch events as on a phone, from the tests' touch actions.
      extraPrefsFirefox: { 'dom.w3c_touch_events.enabled': 1 },
    });
  } catch (e) {
    x.stop();
    throw e;
  }
  return {
    name: 'firefox',
    async newPage({ width, height, scale = 1 }, beside = null) {
      const context = beside || await browser.createBrowserContext();
      const pp = await context.newPage();
      await pp.setViewport({ width, height, hasTouch: true, deviceScaleFactor: scale });
      const page = new Page({
        beside: () => this.newPage({ width, height, scale }, context),
        goto: (url) => pp.goto(url),
        beforeLoad: (fn) => pp.evaluateOnNewDocument(fn),
        evaluate: (fn, arg) => pp.evaluate(fn, arg),
        tap: (x0, y0) => pp.touchscreen.tap(x0, y0),
        setSize: (w, h) => pp.setViewport({ width: w, height: h, hasTouch: true, deviceScaleFactor: scale }),
        screenshot: (path) => pp.screenshot({ path }),
        close: () => (beside ? pp.close() : context.close()),
      });
      pp.on('console', (m) => page.heard(m.type() === 'warn' ? 'warning' : m.type(), m.text()));
      pp.on('pageerror', (e) => page.errors.push(String(e && e.message || e)));
      return page;
    },
    async close() {
      await browser.close().catch(() => {});
      x.stop();
    },
  };
}

export async function launch(name) {
  if (!existsSync(executables[name])) {
    throw new Error(`${executables[name]} is missing (scripts/setup installs ${name === 'firefox' ? 'firefox-esr' : 'chromium'})`);
  }
  return name === 'firefox' ? launchFirefox() : launchChromium();
}
