// A tab on a playwright or puppeteer page, whose calls are alike: what the
// Chromium and Firefox tabs share. Each adds touch() and resize().
export class PageTab {
  constructor(context, page) {
    // Tests that only Chromium can run reach playwright through these.
    this.context = context;
    this.page = page;
    this.collected = [];
    page.on('pageerror', (error) => this.collected.push(`page error: ${error.message}`));
    page.on('console', (message) => {
      if (message.type() === 'error') this.collected.push(`console: ${message.text()}`);
    });
  }

  async goto(url) {
    await this.page.goto(url);
  }

  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }

  tap(point) {
    return this.page.touchscreen.tap(point.x, point.y);
  }

  click(point) {
    return this.page.mouse.click(point.x, point.y);
  }

  async screenshot(file) {
    await this.page.screenshot({ path: file });
  }

  async reload() {
    await this.page.reload();
  }

  async back() {
    await this.page.goBack();
  }

  async url() {
    return this.page.url();
  }

  async problems() {
    return [...this.collected];
  }

  close() {
    return this.context.close();
  }
}
