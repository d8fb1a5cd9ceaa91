// An uncaught run-time error reaches the runtime, which says so in one line, in a message box
// captioned "Zelvane" on the page and on the console as an error, and ends the program with a
// non-zero status once the box is dismissed. No canvas at all: one line on the console.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { overflowMessage as kMessage } from './support/expected.mjs';
import { faultFolder, openProgram } from './support/program.mjs';
import { waitShown } from './support/wait.mjs';

test('a run-time error shows its box and its console line, then the program ends', async () => {
  const program = await openProgram({ folder: faultFolder });
  try {
    await waitShown(program.page, 'the message box', '.message-box');
    const box = await program.page.evaluate(() => ({
      caption: document.querySelector('.message-box .caption')?.textContent,
      text: document.querySelector('.message-box .message p')?.textContent,
      windows: document.querySelectorAll('.window').length,
    }));
    // The program's own window is gone by now; the one window left is the box.
    assert.deepEqual(box, { caption: 'Zelvane', text: kMessage, windows: 1 });
    assert.deepEqual(program.errors, [kMessage]);
    // The box waits for the user.
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.equal(await program.page.evaluate(() => document.body.dataset.exitStatus), undefined);

    await program.page.click('.message-box .ok');
    const status = await program.waitForEnd();
    assert.notEqual(status, 0);
    assert.equal(await program.page.evaluate(() => document.querySelectorAll('.window').length),
                 0);
    assert.deepEqual(program.errors, [kMessage]);
  } finally {
    await program.close();
  }
});

test('without a canvas the program says so in one console line and ends', async () => {
  const program = await openProgram({
    prepare: (page) => page.evaluateOnNewDocument(() => {
      // A browser whose canvases cannot be drawn on from a worker.
      delete HTMLCanvasElement.prototype.transferControlToOffscreen;
    }),
  });
  try {
    const status = await program.waitForEnd();
    assert.notEqual(status, 0);
    assert.equal(program.errors.length, 1, program.errors.join('\n'));
    assert.match(program.errors[0], /canvas/);
    assert.equal(await program.page.evaluate(() => document.querySelectorAll('.window').length),
                 0);
  } finally {
    await program.close();
  }
});
