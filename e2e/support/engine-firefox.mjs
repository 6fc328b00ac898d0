// Debian's Firefox ESR driven by puppeteer-core over WebDriver BiDi, in a
// window on its own desktop (headless Firefox has no WebGL here). Touch
// events are switched on by a preference; touches are the browser's own
// touch input.
import { execFileSync } from 'node:child_process';

import puppeteer from 'puppeteer-core';

import { startDesktop } from './desktop.mjs';
import { PageTab } from './page-tab.mjs';

function firefoxPath() {
  return process.env.TIDY_FIREFOX || execFileSync('sh', ['-c', 'command -v firefox-esr'], { encoding: 'utf8' }).trim();
}

class FirefoxTab extends PageTab {
  constructor(context, page, device) {
    super(context, page);
    this.device = device;
  }

  async touch(type, point) {
    const screen = this.page.touchscreen;
    if (type === 'start') await screen.touchStart(point.x, point.y);
    else if (type === 'move') await screen.touchMove(point.x, point.y);
    else await screen.touchEnd();
    await this.page.evaluate(nextFrame);
  }

  resize(width, height) {
    this.device = { ...this.device, width, height };
    return this.page.setViewport(viewportOf(this.device));
  }
}

// In the page: the next animation frame, whose callbacks begin with the
// game's own (its main loop asked for it a frame earlier).
const nextFrame = () => new Promise((done) => requestAnimationFrame(() => done()));

const viewportOf = (device) => ({
  width: device.width,
  height: device.height,
  deviceScaleFactor: device.scale,
  hasTouch: device.touch,
  isMobile: device.touch,
});

export async function launch() {
  const desktop = await startDesktop();
  let browser;
  try {
    browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: firefoxPath(),
      headless: false,
      env: { ...process.env, ...desktop.env },
      // Touch events, and a touch screen as the pointer the page's styles see.
      extraPrefsFirefox: { 'dom.w3c_touch_events.enabled': 1, 'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1 },
    });
  } catch (error) {
    desktop.stop();
    throw error;
  }
  return {
    name: 'firefox',
    async newTab(device) {
      // A user context of its own: a new phone with an empty store.
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(viewportOf(device));
      return new FirefoxTab(context, page, device);
    },
    async close() {
      await browser.close();
      desktop.stop();
    },
  };
}
