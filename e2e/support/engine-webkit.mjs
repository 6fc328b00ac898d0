// Debian's WebKitGTK: its WebDriver (WebKitWebDriver) driving MiniBrowser,
// through selenium-webdriver, in a window on its own desktop. Its WebDriver
// turns touch actions into mouse events, so a touch is made in the page as
// the TouchEvent a phone's WebKit would send (not a user gesture: `click`
// is a real one). Each tab is its own driver and browser: a new phone with
// an empty store. GTK's window scale gives the page its pixel ratio.
import { execFileSync, spawn } from 'node:child_process';
import { writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';

import { Builder, Capabilities, Origin } from 'selenium-webdriver';

import { startDesktop } from './desktop.mjs';

function miniBrowserPath() {
  if (process.env.TIDY_MINIBROWSER) return process.env.TIDY_MINIBROWSER;
  const files = execFileSync('dpkg-query', ['-L', 'libwebkit2gtk-4.1-0'], { encoding: 'utf8' }).split('\n');
  const found = files.find((file) => file.endsWith('/MiniBrowser'));
  if (!found) throw new Error('MiniBrowser not found (Debian package libwebkit2gtk-4.1-0)');
  return found;
}

const wait = (ms) => new Promise((done) => setTimeout(done, ms));

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function startDriver(env) {
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  driver.stderr.on('data', (chunk) => (stderr += chunk));
  let exited = null;
  driver.on('error', (error) => (exited = error.message));
  driver.on('exit', (code) => (exited = `exit ${code}`));
  const url = `http://127.0.0.1:${port}`;
  for (let tries = 0; ; tries++) {
    if (exited || tries > 100) throw new Error(`WebKitWebDriver did not start (${exited ?? 'no answer'}): ${stderr.trim()}`);
    const up = await fetch(`${url}/status`).then((r) => r.ok, () => false);
    if (up) return { process: driver, url };
    await wait(50);
  }
}

// Runs in the page: one finger's events on whatever the finger first
// landed on, as touch events stay with their first target; done at the next
// animation frame, whose callbacks begin with the game's own (its main loop
// asked for it a frame earlier).
function dispatchTouches(steps, start) {
  const target = document.elementFromPoint(start.x, start.y) || document.body;
  for (const [type, point] of steps) {
    const touch = document.createTouch(window, target, 1, point.x + scrollX, point.y + scrollY, point.x, point.y);
    const down = type === 'touchend' ? document.createTouchList() : document.createTouchList(touch);
    target.dispatchEvent(
      new TouchEvent(type, {
        bubbles: true,
        cancelable: true,
        composed: true,
        view: window,
        touches: down,
        targetTouches: down,
        changedTouches: document.createTouchList(touch),
      }),
    );
  }
  return new Promise((done) => requestAnimationFrame(() => done()));
}

// Page errors and console errors, recorded from when it is installed (no
// script runs before the page's own here); a page that failed shows its
// failure screen, which problems() reports too.
function recordProblems() {
  if (window.tidyProblems) return;
  const problems = [];
  window.tidyProblems = problems;
  window.addEventListener('error', (event) => problems.push(`page error: ${event.message}`));
  window.addEventListener('unhandledrejection', (event) => problems.push(`page error: ${event.reason}`));
  const consoleError = console.error.bind(console);
  console.error = (...args) => {
    problems.push(`console: ${args.join(' ')}`);
    consoleError(...args);
  };
}

class WebKitTab {
  constructor(driver, driverProcess, device, chrome) {
    this.driver = driver;
    this.driverProcess = driverProcess;
    this.device = device;
    this.chrome = chrome;
    // Where the finger went down, and where it is.
    this.finger = null;
    this.last = null;
  }

  async goto(url) {
    await this.driver.get(url);
    await this.evaluate(recordProblems);
  }

  evaluate(fn, arg) {
    return this.driver.executeScript(fn, arg);
  }

  async touch(type, point) {
    if (type === 'start') this.finger = point;
    if (type !== 'end') this.last = point;
    await this.touches([[`touch${type}`, this.last]], this.finger);
  }

  tap(point) {
    return this.touches([['touchstart', point], ['touchend', point]], point);
  }

  touches(steps, start) {
    return this.driver.executeScript(`return (${dispatchTouches})(arguments[0], arguments[1]);`, steps, start);
  }

  click(point) {
    return this.driver
      .actions({ async: true })
      .move({ x: Math.round(point.x), y: Math.round(point.y), origin: Origin.VIEWPORT })
      .click()
      .perform();
  }

  async screenshot(file) {
    await writeFile(file, Buffer.from(await this.driver.takeScreenshot(), 'base64'));
  }

  async reload() {
    await this.driver.navigate().refresh();
    await this.evaluate(recordProblems);
  }

  async back() {
    await this.driver.navigate().back();
  }

  url() {
    return this.driver.getCurrentUrl();
  }

  async resize(width, height) {
    this.device = { ...this.device, width, height };
    await this.driver.manage().window().setRect({ width: width + this.chrome.width, height: height + this.chrome.height });
  }

  async problems() {
    const seen = await this.evaluate(() => [
      ...(window.tidyProblems || []),
      ...(document.getElementById('failure')?.hidden === false ? ['the page shows its failure screen'] : []),
    ]);
    return seen;
  }

  async close() {
    try {
      await this.driver.quit();
    } finally {
      this.driverProcess.kill();
    }
  }
}

export async function launch() {
  const desktop = await startDesktop();
  const env = { ...process.env, ...desktop.env };
  const binary = miniBrowserPath();
  const tabs = new Set();
  return {
    name: 'webkit',
    async newTab(device) {
      const driverProcess = await startDriver({ ...env, GDK_SCALE: String(device.scale) });
      let driver;
      try {
        const capabilities = new Capabilities({
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': { binary, args: ['--automation'] },
        });
        driver = await new Builder().usingServer(driverProcess.url).withCapabilities(capabilities).build();
        // The window's size is the page's plus the browser's own frame.
        const window = driver.manage().window();
        await window.setRect({ x: 0, y: 0, width: device.width, height: device.height });
        const [inner, outer] = await driver.executeScript('return [[innerWidth, innerHeight], [outerWidth, outerHeight]]');
        const chrome = { width: outer[0] - inner[0], height: outer[1] - inner[1] };
        await window.setRect({ width: device.width + chrome.width, height: device.height + chrome.height });
        const tab = new WebKitTab(driver, driverProcess.process, device, chrome);
        tabs.add(tab);
        const close = tab.close.bind(tab);
        tab.close = () => {
          tabs.delete(tab);
          return close();
        };
        return tab;
      } catch (error) {
        await driver?.quit().catch(() => {});
        driverProcess.process.kill();
        throw error;
      }
    },
    async close() {
      for (const tab of [...tabs]) await tab.close().catch(() => {});
      desktop.stop();
    },
  };
}
