// One small driver over the three engines a learner's browser is built on: Debian's
// Chromium and Firefox ESR through puppeteer-core (CDP and WebDriver BiDi), and
// WebKitGTK through WebKitWebDriver (W3C WebDriver, plain HTTP), on an Xvfb display of
// its own. A driver opens the site at a viewport, clicks, presses keys, evaluates, waits,
// reloads, hides the page (another tab in front; in WebKitGTK, whose automation's new tab
// leaves the page shown, its window minimized under openbox), takes screenshots and cuts
// the site's server, as the core browser tests need.
import { spawn } from 'node:child_process';
import { rm } from 'node:fs/promises';
import { createServer as createNetServer } from 'node:net';
import { after, afterEach, before } from 'node:test';
import puppeteer from 'puppeteer-core';

import { startServer } from '../../web/serve.mjs';
import { copySite, openBrowser, siteFolder } from './browser.mjs';

export const engineNames = ['chromium', 'firefox', 'webkit'];

const miniBrowser = process.env.HIREI_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// The site's server, which a test may stop to cut the network; `site` names a folder
// other than the built site.
async function siteServer(site = siteFolder) {
  const server = await startServer(site);
  return {
    origin: `http://127.0.0.1:${server.address().port}/`,
    stop: () => {
      server.closeAllConnections();
      return new Promise((done) => server.close(() => done()));
    },
  };
}

// WebDriver's code of each key that puppeteer names and that is no character.
const webDriverKeys = {
  PageDown: '\uE00F', PageUp: '\uE00E', ArrowRight: '\uE014', ArrowLeft: '\uE012', Pause: '\uE00B', End: '\uE010',
  Backspace: '\uE003', Escape: '\uE00C', Enter: '\uE007', Tab: '\uE004', F5: '\uE035', Shift: '\uE008', Control: '\uE009',
};

const until = async (condition, what) => {
  for (let tries = 0; tries < 600; ++tries) {
    if (await condition()) return;
    await new Promise((done) => setTimeout(done, 50));
  }
  throw new Error(`timed out waiting for ${what}`);
};

// A page of puppeteer (Chromium or Firefox), in a browser context of its own.
async function puppeteerPage(browser, url, { width, height, site }) {
  const server = await siteServer(site);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  try {
    await page.setViewport({ width, height });
    await page.goto(server.origin + url);
  } catch (error) {
    await context.close().catch(() => {});
    await server.stop();
    throw error;
  }
  return {
    scriptErrors: async () => [...errors],
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    waitFor: async (fn, ...args) => {
      await page.waitForFunction(fn, { timeout: 30000 }, ...args);
    },
    click: async (selector) => {
      await page.click(selector);
    },
    // A key, by puppeteer's name ("r", "PageDown"), to the element that has the focus;
    // "Shift+F5" holds Shift down over F5.
    press: async (chord) => {
      const keys = chord.split(/\+(?=.)/);
      for (const key of keys.slice(0, -1)) await page.keyboard.down(key);
      await page.keyboard.press(keys.at(-1));
      for (const key of keys.slice(0, -1).reverse()) await page.keyboard.up(key);
    },
    reload: async () => {
      await page.reload();
    },
    screenshot: (path) => page.screenshot({ path }),
    png: async () => Buffer.from(await page.screenshot()),
    // Another tab in front, hiding the page, as a user switching tabs; show brings it back.
    hide: async () => {
      page.otherTab = await context.newPage();
      await page.otherTab.bringToFront();
    },
    show: async () => {
      await page.bringToFront();
      await page.otherTab.close();
    },
    cutNetwork: server.stop,
    close: async () => {
      await context.close();
      await server.stop();
    },
  };
}

// `minimumFontPixels`: the browser's minimum font size (Chromium and Firefox).
export async function openEngine(name, options) {
  return closingItsPages(await openBareEngine(name, options));
}

// The engine whose close closes first the pages still open: a test that fails before it
// closes its page would leave the page's site server listening, and the file running
// until its time-out.
function closingItsPages(engine) {
  const open = new Set();
  return {
    ...engine,
    openPage: async (url, viewport) => {
      const page = await engine.openPage(url, viewport);
      const closePage = page.close;
      page.close = async () => {
        open.delete(page);
        await closePage();
      };
      open.add(page);
      return page;
    },
    close: async () => {
      for (const page of open) await page.close().catch(() => {});
      await engine.close();
    },
  };
}

async function openBareEngine(name, { minimumFontPixels = 0 } = {}) {
  if (name === 'chromium') {
    const session = await openBrowser({ throttlesHidden: true, minimumFontPixels });
    return { name, openPage: (url, viewport) => puppeteerPage(session.browser, url, viewport), close: () => session.close() };
  }
  if (name === 'firefox') {
    const browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.HIREI_FIREFOX ?? '/usr/bin/firefox-esr',
      headless: true,
      defaultViewport: null,
      extraPrefsFirefox: minimumFontPixels ? { 'font.minimum-size.ja': minimumFontPixels, 'font.minimum-size.x-western': minimumFontPixels } : {},
    });
    return { name, openPage: (url, viewport) => puppeteerPage(browser, url, viewport), close: () => browser.close() };
  }
  return openWebKit();
}

// For the tests of `engineName` that each open the page on a copy of the site changed as
// they need: `pages.open(query, change)` copies the site, lets `change` alter the copy and
// opens the page on it at 1024×768 (pages.site, pages.page). The engine opens once; each
// page and copy go after their test.
export function pagesOnSiteCopies(engineName) {
  const pages = { site: null, page: null };
  let engine;
  before(async () => {
    engine = await openEngine(engineName);
  });
  after(async () => {
    await engine?.close();
  });
  afterEach(async () => {
    await pages.page?.close().catch(() => {});
    if (pages.site) await rm(pages.site, { recursive: true });
    pages.page = pages.site = null;
  });
  pages.open = async (query, change = async () => {}) => {
    pages.site = await copySite();
    await change(pages.site);
    pages.page = await engine.openPage(query, { width: 1024, height: 768, site: pages.site });
    return pages.page;
  };
  return pages;
}

// The first free port on 127.0.0.1.
function freePort() {
  return new Promise((done, fail) => {
    const probe = createNetServer();
    probe.on('error', fail);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

// An X server of its own: Xvfb names its display on the descriptor it is given.
function startXvfb() {
  return new Promise((done, fail) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '2048x1536x24', '-nolisten', 'tcp'], {
      stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
    });
    let text = '';
    xvfb.on('error', fail);
    xvfb.on('exit', (code) => fail(new Error(`Xvfb ended (${code}) before it named its display`)));
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) done({ display: `:${text.trim()}`, stop: () => xvfb.kill() });
    });
  });
}

async function openWebKit() {
  const xvfb = await startXvfb();
  // A window manager, so that a window can be minimized, which hides its page.
  const windowManager = spawn('openbox', [], { env: { ...process.env, DISPLAY: xvfb.display }, stdio: 'ignore' });
  const port = await freePort();
  const driver = spawn(process.env.HIREI_WEBKIT_DRIVER ?? '/usr/bin/WebKitWebDriver', [`--port=${port}`], {
    env: { ...process.env, DISPLAY: xvfb.display },
    stdio: 'ignore',
  });
  const endpoint = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const response = await fetch(endpoint + path, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (value?.error) throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
    return value;
  };
  await until(() => fetch(`${endpoint}/status`).then((r) => r.ok, () => false), 'WebKitWebDriver');

  const openPage = async (url, { width, height, site }) => {
    const server = await siteServer(site);
    const { sessionId } = await call('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] } } },
    });
    const session = (path) => `/session/${sessionId}${path}`;
    // The function is sent as its source and called with the arguments; its promise is
    // awaited in the page.
    const evaluate = async (fn, ...args) => {
      const script = `const done = arguments[arguments.length - 1];
        Promise.resolve().then(() => (${fn}).apply(null, [...arguments].slice(0, -1)))
          .then((value) => done({ value }), (error) => done({ error: String(error) }));`;
      const result = await call('POST', session('/execute/async'), { script, args });
      if (result.error) throw new Error(result.error);
      return result.value;
    };
    // WebDriver gives no console: the page's errors from here on are kept in the page.
    const collectErrors = () => evaluate(() => {
      window.scriptErrors = [];
      addEventListener('error', (event) => window.scriptErrors.push(String(event.message)));
      addEventListener('unhandledrejection', (event) => window.scriptErrors.push(String(event.reason)));
      const error = console.error.bind(console);
      console.error = (...args) => {
        window.scriptErrors.push(args.join(' '));
        error(...args);
      };
    });
    const errors = [];
    const takeErrors = async () => {
      errors.push(...((await evaluate(() => window.scriptErrors.splice(0))) ?? []));
    };
    // The window's outer size less its viewport: set so that the viewport is as asked.
    await call('POST', session('/window/rect'), { width, height });
    const inner = await evaluate(() => [innerWidth, innerHeight]);
    await call('POST', session('/window/rect'), { width: 2 * width - inner[0], height: 2 * height - inner[1] });
    await call('POST', session('/url'), { url: server.origin + url });
    await collectErrors();
    let shownRect = null; // the window's place and size while hide has it minimized
    return {
      scriptErrors: async () => {
        await takeErrors();
        return [...errors];
      },
      evaluate,
      waitFor: (fn, ...args) => until(() => evaluate(fn, ...args), 'the page'),
      click: async (selector) => {
        const element = await call('POST', session('/element'), { using: 'css selector', value: selector });
        await call('POST', session(`/element/${Object.values(element)[0]}/click`), {});
      },
      press: async (chord) => {
        const values = chord.split(/\+(?=.)/).map((key) => webDriverKeys[key] ?? key);
        const actions = [...values.map((value) => ({ type: 'keyDown', value })), ...values.reverse().map((value) => ({ type: 'keyUp', value }))];
        await call('POST', session('/actions'), { actions: [{ type: 'key', id: 'keyboard', actions }] });
        await call('DELETE', session('/actions'));
      },
      reload: async () => {
        await takeErrors();
        await call('POST', session('/refresh'), {});
        await collectErrors();
      },
      screenshot: async (path) => {
        const { writeFile } = await import('node:fs/promises');
        await writeFile(path, Buffer.from(await call('GET', session('/screenshot')), 'base64'));
      },
      png: async () => Buffer.from(await call('GET', session('/screenshot')), 'base64'),
      hide: async () => {
        shownRect = await call('GET', session('/window/rect'));
        await call('POST', session('/window/minimize'), {});
      },
      show: async () => {
        await call('POST', session('/window/rect'), shownRect);
      },
      cutNetwork: server.stop,
      close: async () => {
        await call('DELETE', session(''));
        await server.stop();
      },
    };
  };
  return {
    name: 'webkit',
    openPage,
    close: async () => {
      driver.kill();
      windowManager.kill();
      xvfb.stop();
    },
  };
}
