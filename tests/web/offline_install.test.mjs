// The pages as an installed app that works offline: after one visit, the service worker has kept
// every file, so both pages load and run their fire with the server gone or the browser offline;
// Chromium finds the manifest and nothing that stops the install, the app being the saver page,
// full screen; and a new version's worker replaces the old version's cache.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { expectedClientSize } from './support/expected.mjs';
import { capture, fireFaults, samePixels } from './support/picture.mjs';
import { openProgram, programFolder, timeout } from './support/program.mjs';
import { waitShown } from './support/wait.mjs';

// Waits until the service worker is active, its cache filled; returns the names of the caches.
async function waitForOfflineCopy(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return caches.keys();
  });
}

// Ways of losing the network after the first visit.
const kLosses = {
  'the server stopped': (program) => program.server.close(),
  // Both the page and its service worker, which fetches on a network of its own.
  'the browser offline': async (program) => {
    const worker = await program.page.browser().waitForTarget(
        (target) => target.type() === 'service_worker', { timeout });
    for (const cdp of [await program.page.createCDPSession(), await worker.createCDPSession()]) {
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', {
        offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
      });
    }
  },
};

// After the reload the fire runs: new pictures keep coming, and the window's is judged a fire.
async function expectFireRuns(program, file) {
  await waitShown(program.page, 'the program\'s canvas after the reload', '.program canvas');
  await program.waitForFrames(3);
  const first = await capture(program.page);
  if (file === '') {
    const { width, height } = expectedClientSize;
    assert.deepEqual(fireFaults(first, width, height), []);
  }
  const frames = (await program.frames()).length;
  await program.waitForFrames(frames + 3);
  assert.equal(samePixels(first, await capture(program.page)), false);
}

for (const file of ['', 'saver.html']) {
  for (const [loss, loseNetwork] of Object.entries(kLosses)) {
    test(`${file || 'index.html'} reloads and runs with ${loss}`, async () => {
      const program = await openProgram({ file });
      try {
        await program.waitForFrames(1);
        assert.equal((await waitForOfflineCopy(program.page)).length, 1);
        // The browser's HTTP cache would answer for files the worker did not keep: it is emptied,
        // so that only the worker's cache is left, and nothing answers from the network.
        const cdp = await program.page.createCDPSession();
        await cdp.send('Network.clearBrowserCache');
        await loseNetwork(program);
        const response = await program.page.reload({ waitUntil: 'load' });
        assert.equal(response.fromServiceWorker(), true);
        await expectFireRuns(program, file);
        assert.deepEqual(program.errors, []);
      } finally {
        await program.close();
      }
    });
  }
}

// What Chromium itself says of the page: its manifest, and why it could not be installed.
for (const file of ['', 'saver.html']) {
  test(`Chromium finds ${file || 'index.html'} installable, as the full-screen saver app`,
       async () => {
         const program = await openProgram({ file });
         try {
           await program.waitForFrames(1);
           await waitForOfflineCopy(program.page);
           const cdp = await program.page.createCDPSession();
           const manifest = await cdp.send('Page.getAppManifest');
           assert.equal(manifest.url, `${program.server.url}zelvane.webmanifest`);
           assert.deepEqual(manifest.errors, []);
           const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
           assert.deepEqual(installabilityErrors, []);
           const data = JSON.parse(manifest.data);
           assert.equal(data.display, 'fullscreen');
           assert.equal(new URL(data.start_url, manifest.url).href, `${program.server.url}saver.html`);
           // Each icon is the PNG of the size it claims.
           for (const icon of data.icons) {
             const png = await program.page.evaluate(async (src) => {
               const response = await fetch(src);
               const bytes = new Uint8Array(await response.arrayBuffer());
               const view = new DataView(bytes.buffer);
               return { type: response.headers.get('content-type'),
                        size: `${view.getUint32(16)}x${view.getUint32(20)}` };
             }, icon.src);
             assert.deepEqual(png, { type: 'image/png', size: icon.sizes }, icon.src);
           }
           assert.deepEqual(program.errors, []);
         } finally {
           await program.close();
         }
       });
}

// A copy of the pages whose service worker carries another version, as a new release would: the
// next visit installs it, its cache takes the place of the old one, and the pages come from it.
test('a new version\'s service worker replaces the cache and the pages', async () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'zelvane-pages-'));
  try {
    cpSync(programFolder, folder, {
      recursive: true,
      filter: (from) => !from.includes(`${path.sep}tests`) && !from.includes('CMakeFiles'),
    });
    const program = await openProgram({ folder });
    try {
      await program.waitForFrames(1);
      const [before] = await waitForOfflineCopy(program.page);
      const worker = path.join(folder, 'service-worker.js');
      const script = readFileSync(worker, 'utf8');
      const version = /const kVersion = '([^']+)';/.exec(script)[1];
      assert.ok(before.endsWith(` ${version}`), before);
      const index = path.join(folder, 'index.html');
      const release = [[worker, script.replace(`'${version}'`, `'${version}.1'`)],
                       [index, readFileSync(index, 'utf8')
                                   .replace('<title>Zelvane</title>', '<title>Zelvane next</title>')]];
      // The server's Last-Modified counts whole seconds, and a file rewritten within the second
      // of its copy would be "not modified" to the browser's check: the new release is dated
      // later, as a real one is.
      const later = new Date(Date.now() + 10000);
      for (const [file, text] of release) {
        writeFileSync(file, text);
        utimesSync(file, later, later);
      }
      // The old version's cache still serves the old page; the visit has the browser look for a
      // new worker, which installs and takes over (asked for too, in case the look came early).
      await program.page.reload({ waitUntil: 'load' });
      assert.equal(await program.page.title(), 'Zelvane');
      const after = before.replace(new RegExp(` ${version}$`), ` ${version}.1`);
      await program.page.evaluate(async () => (await navigator.serviceWorker.ready).update());
      await program.page.waitForFunction(async (name) => {
        const names = await caches.keys();
        return names.length === 1 && names[0] === name;
      }, { timeout, polling: 100 }, after).catch(async (error) => {
        const state = await program.page.evaluate(async () => {
          const registration = await navigator.serviceWorker.getRegistration();
          const worker = (w) => w && `${w.state}`;
          return { names: await caches.keys(), installing: worker(registration.installing),
                   waiting: worker(registration.waiting), active: worker(registration.active),
                   controller: navigator.serviceWorker.controller?.state };
        });
        throw new Error(`the new version did not replace the old: ${JSON.stringify(state)} ` +
                        `(${error.message})`);
      });
      await program.page.reload({ waitUntil: 'load' });
      assert.equal(await program.page.title(), 'Zelvane next');
      await program.waitForFrames(3);
      assert.deepEqual(program.errors, []);
    } finally {
      await program.close();
    }
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
