// Leaving the page. Hidden for good, the page gives the program no later turn: its worker is
// stopped and the window is off the page before it goes. Kept in the back-forward cache, the page
// may come back, and the fire goes on when it does.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openProgram } from './support/program.mjs';
import { waitUntil } from './support/wait.mjs';

// Listens after the page's own pagehide handler (added as its host script runs) and keeps
// what the page looked like then, for the next page of the same origin to read.
function recordThePageAsItHides() {
  new MutationObserver((changes, observer) => {
    if (!document.querySelector('.program')) {
      return;
    }
    observer.disconnect();
    window.addEventListener('pagehide', (event) => {
      localStorage.setItem('zelvane-hidden', JSON.stringify({
        persisted: event.persisted,
        windows: document.querySelectorAll('.window').length,
        frames: window.zelvaneWatch.frames.length,
      }));
    });
  }).observe(document, { childList: true, subtree: true });
}

async function leaveThePage(browserArgs) {
  const program = await openProgram({
    browserArgs,
    prepare: (page) => page.evaluateOnNewDocument(recordThePageAsItHides),
  });
  await program.waitForFrames(2);
  await program.page.goto(new URL('favicon.ico', program.page.url()).href);
  const hidden = JSON.parse(await program.page.evaluate(
    () => localStorage.getItem('zelvane-hidden')));
  return { program, hidden };
}

test('a page hidden for good takes the window off before it goes', async () => {
  const { program, hidden } = await leaveThePage(['--disable-features=BackForwardCache']);
  try {
    assert.deepEqual({ persisted: hidden.persisted, windows: hidden.windows },
                     { persisted: false, windows: 0 });
    assert.ok(hidden.frames >= 2);
  } finally {
    await program.close();
  }
});

test('a page kept for coming back goes on with the fire when it comes back', async () => {
  const { program, hidden } = await leaveThePage([]);
  try {
    assert.deepEqual({ persisted: hidden.persisted, windows: hidden.windows },
                     { persisted: true, windows: 1 });
    await program.page.goBack();
    await waitUntil(program.page, 'three more frames on the page come back',
                    (n) => window.zelvaneWatch.frames.length > n + 2, hidden.frames);
    assert.equal(await program.page.evaluate(() => document.body.dataset.exitStatus), undefined);
  } finally {
    await program.close();
  }
});
