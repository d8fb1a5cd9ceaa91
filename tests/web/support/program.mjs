// One run of a web program in its page, watched from inside the page as the desktop suite watches
// a window from the X server: every frame put on a canvas is counted with its time (by the page,
// or by the worker the program runs in, which tells the page), the close control's clicks are
// timed, as are the closes the worker takes, and the console's error lines are kept.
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
  window.zelvaneWatch = { frames: [], closeClicks: [], closesTaken: [] };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(...args) {
    window.zelvaneWatch.frames.push(performance.now());
    return put.apply(this, args);
  };
  // What a worker's watch tells the page (watchTheWorker), at the page's own times.
  const Original = window.Worker;
  window.Worker = function Worker(...args) {
    const worker = new Original(...args);
    worker.addEventListener('message', ({ data }) => {
      if (data?.type === 'zelvane-watch') {
        const watch = window.zelvaneWatch;
        (data.what === 'frame' ? watch.frames : watch.closesTaken)
            .push(data.at - performance.timeOrigin);
      }
    });
    return worker;
  };
  window.Worker.prototype = Original.prototype;
  // Capturing on the document: the time is taken before the control's own handler runs.
  document.addEventListener('click', (event) => {
    if (event.target instanceof Element && event.target.closest('.program .close')) {
      window.zelvaneWatch.closeClicks.push(performance.now());
    }
  }, true);
}

// Runs in every worker of the page before its script: each frame put on a canvas, and each close
// that the page sends (the page's event 2), told to the page with the time.
function watchTheWorker() {
  const tell = (what) => postMessage({ type: 'zelvane-watch', what,
                                       at: performance.timeOrigin + performance.now() });
  const put = OffscreenCanvasRenderingContext2D.prototype.putImageData;
  OffscreenCanvasRenderingContext2D.prototype.putImageData = function(...args) {
    tell('frame');
    return put.apply(this, args);
  };
  addEventListener('message', (event) => {
    if (event.data?.type === 'events' && event.data.events.includes(2)) {
      tell('close');
    }
  });
}

// Every worker the page starts is held at its start until its watch is in place.
async function watchTheWorkers(page) {
  const client = await page.createCDPSession();
  client.on('Target.attachedToTarget', async ({ sessionId, targetInfo }) => {
    const session = client.connection().session(sessionId);
    try {
      if (targetInfo.type === 'worker') {
        await session.send('Runtime.evaluate', { expression: `(${watchTheWorker})()` });
      }
      await session.send('Runtime.runIfWaitingForDebugger');
    } catch {
      // A worker gone before its watch was in place has put nothing.
    }
  });
  await client.send('Target.setAutoAttach',
                    { autoAttach: true, waitForDebuggerOnStart: true, flatten: true });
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
  await watchTheWorkers(page);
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
