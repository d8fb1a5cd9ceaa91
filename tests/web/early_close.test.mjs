// Closing the window before its first frame is out: a close that arrives before the window is
// visible, or together with its first sight (so inside the first frame's event pumps), ends the
// program with status 0 and nothing is ever drawn.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openProgram } from './support/program.mjs';

// Clicks the close control the moment the window is added to the page, hidden, before Load has
// even returned to the browser.
function closeWhenTheWindowAppears() {
  new MutationObserver((changes, observer) => {
    const close = document.querySelector('.program .close');
    if (close) {
      observer.disconnect();
      close.click();
    }
  }).observe(document, { childList: true, subtree: true });
}

// Clicks the close control in the same turn of the browser in which the window is first seen,
// right after the page has queued that sight: Activate starts with the close already queued. The
// page asks for that animation frame as it shows the window; the test's own waits ask for others.
function closeWithTheFirstSight() {
  const request = window.requestAnimationFrame;
  let seen = false;
  window.requestAnimationFrame = (callback) => {
    if (seen || !document.querySelector('.program:not([hidden])')) {
      return request.call(window, callback);
    }
    seen = true;
    return request.call(window, (time) => {
      callback(time);
      document.querySelector('.program .close').click();
    });
  };
}

async function expectQuietEnd(script) {
  const program = await openProgram({ prepare: (page) => page.evaluateOnNewDocument(script) });
  try {
    const status = await program.waitForEnd();
    // A frame would be presented within the frame sleep of Activate; wait past one.
    await new Promise((resolve) => setTimeout(resolve, 300));
    const watch = await program.page.evaluate(() => ({
      ...window.zelvaneWatch,
      windows: document.querySelectorAll('.window').length,
      ended: document.querySelectorAll('.ended').length,
    }));
    assert.equal(status, 0);
    assert.equal(watch.closeClicks.length, 1);
    assert.deepEqual(watch.frames, [], 'frames presented');
    assert.equal(watch.windows, 0);
    assert.equal(watch.ended, 1);
    assert.deepEqual(program.errors, []);
  } finally {
    await program.close();
  }
}

test('a close before the window is visible presents no frame', async () => {
  await expectQuietEnd(closeWhenTheWindowAppears);
});

test('a close during the first frame presents no frame', async () => {
  await expectQuietEnd(closeWithTheFirstSight);
});
