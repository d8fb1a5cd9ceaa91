// Runs a GoogleTest program built for the page (host_page_main.cpp) in Debian's headless Chromium,
// served from its folder as the program's page is: prints the page's console, and exits with the
// status the page records, or 1 when the program aborts or does not end in time.
//   node run_host_tests.mjs FOLDER
import { launchBrowser } from '../../web/support/browser.mjs';
import { serveFolder } from '../../web/support/server.mjs';

// Runs in the page before its scripts: the test program's questions (window_host_test.cpp),
// answered once what the page did for them has been sent on to the worker.
function answerTheTests() {
  const Original = window.Worker;
  window.Worker = function Worker(...args) {
    const worker = new Original(...args);
    worker.addEventListener('message', ({ data }) => {
      if (data?.type !== 'host-test') {
        return;
      }
      let value = 0;
      if (data.question === 'click close') {
        document.querySelector('.program .close')?.click();
      } else {
        value = document.querySelector('.program') ? 1 : 0;
      }
      queueMicrotask(() => worker.postMessage({ type: 'host-test-answer', value }));
    });
    return worker;
  };
  window.Worker.prototype = Original.prototype;
}

const timeout = Number(process.env.ZELVANE_E2E_TIMEOUT_MS ?? 120000);
const server = await serveFolder(process.argv[2]);
const { browser, close } = await launchBrowser();
let status = 1;
try {
  const page = (await browser.pages())[0] ?? await browser.newPage();
  page.on('console', (message) => console.log(message.text()));
  await page.evaluateOnNewDocument(answerTheTests);
  // A program that aborts (a trap, an exception nobody caught) never records a status.
  const aborted = new Promise((_, reject) => page.on('pageerror', reject));
  await page.goto(server.url, { waitUntil: 'load' });
  // A program that stops on an error says so in the page's box, and ends only once it is closed.
  const ended = await Promise.race(
      [page.waitForFunction(() => document.body.dataset.exitStatus ??
                                  (document.querySelector('.message-box') ? '1' : undefined),
                            { timeout }),
       aborted]);
  status = Number(await ended.jsonValue());
} catch (error) {
  console.log(`the host tests did not end in the page: ${error.message}`);
} finally {
  await close();
  await server.close();
}
process.exit(status);
