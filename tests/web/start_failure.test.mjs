// A page whose program cannot start says why in its message box, on both pages, rather than stay
// black: opened from a file (a browser fetches no program for it), or served without its
// zelvane.wasm. Once the box is dismissed, the page says the program has ended.
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { openProgram, programFolder } from './support/program.mjs';
import { waitShown } from './support/wait.mjs';

// The page's files as a server would hold them, zelvane.wasm left out.
let withoutProgram;
before(() => {
  withoutProgram = mkdtempSync(path.join(tmpdir(), 'zelvane-no-wasm-'));
  for (const file of ['index.html', 'saver.html', 'page_host.js', 'zelvane.js', 'favicon.ico']) {
    copyFileSync(path.join(programFolder, file), path.join(withoutProgram, file));
  }
});
after(() => rmSync(withoutProgram, { recursive: true, force: true }));

const kCases = [
  {
    name: 'opened from a file',
    open: (file) => ({ url: `file://${path.join(programFolder, file)}` }),
    message: /^Zelvane cannot start from a file: its page must be served over HTTP\. /,
  },
  {
    name: 'served without zelvane.wasm',
    open: (file) => ({ folder: withoutProgram, file }),
    message: /^Zelvane cannot start: its program, zelvane\.wasm, could not be loaded from /,
  },
];

for (const file of ['index.html', 'saver.html']) {
  describe(`${file} that cannot start`, () => {
    for (const { name, open, message } of kCases) {
      test(`${name}: says why in the box, then that it has ended`, async () => {
        const program = await openProgram(open(file));
        try {
          await waitShown(program.page, 'the message box', '.message-box');
          const box = await program.page.evaluate(() => {
            const rect = document.querySelector('.message-box').getBoundingClientRect();
            const seen = document.elementFromPoint(rect.left + rect.width / 2,
                                                   rect.top + rect.height / 2);
            return {
              caption: document.querySelector('.message-box .caption')?.textContent,
              text: document.querySelector('.message-box .message p')?.textContent,
              boxes: document.querySelectorAll('.message-box').length,
              onTop: seen?.closest('.message-box') != null,
            };
          });
          assert.match(box.text, message);
          assert.deepEqual({ caption: box.caption, boxes: box.boxes, onTop: box.onTop },
                           { caption: 'Zelvane', boxes: 1, onTop: true });
          assert.ok(program.errors.includes(box.text), program.errors.join('\n'));
          await program.page.click('.message-box .ok');
          assert.equal(await program.waitForEnd(), 1);
          assert.equal(await program.page.evaluate(
            () => document.querySelector('.ended')?.textContent),
                       'Zelvane has ended. Reload the page to start it again.');
        } finally {
          await program.close();
        }
      });
    }
  });
}
