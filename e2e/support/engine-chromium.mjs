// Debian's Chromium driven by playwright-core over the DevTools protocol:
// headless (it has WebGL there), the phone emulated, and touches sent as
// the browser's own touch input.
import { execFileSync } from 'node:child_process';

import { chromium } from 'playwright-core';

import { PageTab } from './page-tab.mjs';

function chromiumPath() {
  return process.env.TIDY_CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

export async function launchChromium() {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args });
}

class ChromiumTab extends PageTab {
  // type: 'start', 'move' or 'end'; one finger. Chromium hands moves to
  // the page in step with its frames, and answers once the page has had one.
  async touch(type, point) {
    this.cdp ??= await this.context.newCDPSession(this.page);
    const touchPoints = type === 'end' ? [] : [{ x: point.x, y: point.y }];
    const cdpType = { start: 'touchStart', move: 'touchMove', end: 'touchEnd' }[type];
    await this.cdp.send('Input.dispatchTouchEvent', { type: cdpType, touchPoints });
  }

  resize(width, height) {
    return this.page.setViewportSize({ width, height });
  }
}

export async function launch() {
  const browser = await launchChromium();
  return {
    name: 'chromium',
    async newTab(device) {
      const context = await browser.newContext({
        viewport: { width: device.width, height: device.height },
        deviceScaleFactor: device.scale,
        hasTouch: device.touch,
        isMobile: device.touch,
      });
      return new ChromiumTab(context, await context.newPage());
    },
    close: () => browser.close(),
  };
}
