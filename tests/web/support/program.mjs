// One run of a web program in its page, watched from inside the page as the desktop suite watches
// a window from the X server: every frame put on a canvas is counted with its time, the close
// control's clicks are timed, and the console's error lines are kept.
import path from 'node:path';
import { launchBrowser } from './browser.mjs';
import { serveFolder } from './server.mjs';
import { timeout, waitUntil } from './wait.mjs';

export { timeout };

// build/web and the folder of the fault-raising twin's page, as the test command passes them.
export const programFolder = path.resolve(process.env.ZELVANE_WEB_BUILD ?? 'build/web');
export const faultFolder = path.resolve(process.env.ZELVANE_WEB_FAULT_PAGE ??
                                        path.join(programFolder, 'tests/platform/web'));

// Runs in the page before any of its scripts.
function watchThePage() {
  window.zelvaneWatch = { frames: [], closeClicks: [] };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(...args) {
    window.zelvaneWatch.frames.push(performance.now());
    return put.apply(this, args);
  };
  // Capturing on the document: the time is taken before the control's own handler runs.
  document.addEventListener('click', (event) => {
    if (event.target instanceof Element && event.target.closest('.program .close')) {
      window.zelvaneWatch.closeClicks.push(performance.now());
    }
  }, true);
}

// Opens the page `file` of `folder` (index.html when none); `prepare(page)` may add scripts of
// its own before it loads.
// `url` opens that address in place of the served page.
export async function openProgram({ folder = programFolder, file = '', url = undefined,
                                    deviceScaleFactor = 1, browserArgs = [],
                                    prepare = async () => {} } = {}) {
  const server = await serveFolder(folder);
  const { browser, close: closeBrowser } =
      await launchBrowser({ deviceScaleFactor, extraArgs: browserArgs });
  const page = (await browser.pages())[0] ?? await browser.newPage();
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') {
      errors.push(message.text());
    }
  });
  page.on('pageerror', (error) => errors.push(`uncaught: ${error.message}`));
  await page.evaluateOnNewDocument(watchThePage);
  await prepare(page);
  await page.goto(url ?? server.url + file, { waitUntil: 'load' });
  return {
    page,
    errors,
    server,
    frames: () => page.evaluate(() => window.zelvaneWatch.frames.slice()),
    waitForFrames: (count) => waitUntil(page, `${count} frames put on the canvas`,
                                        (n) => window.zelvaneWatch.frames.length >= n, count),
    // The status the program ended with, as the page records it; waits for the end.
    waitForEnd: async () => {
      const handle = await waitUntil(page, 'the program to end',
                                     () => document.body.dataset.exitStatus);
      return Number(await handle.jsonValue());
    },
    close: async () => {
      await closeBrowser();
      await server.close();
    },
  };
}
