// Lighthouse (pinned in package.json) on both pages, in Debian's headless Chromium as every suite
// here runs it: each page scores 100 in accessibility, best practices and SEO. A lower score
// names the audits that cost it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import lighthouse from 'lighthouse';
import { launchBrowser } from './support/browser.mjs';
import { serveFolder } from './support/server.mjs';
import { programFolder } from './support/program.mjs';

const kCategories = ['accessibility', 'best-practices', 'seo'];

let server;
let browser;
before(async () => {
  server = await serveFolder(programFolder);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// Every scored audit of the categories that did not pass, one line each.
function failedAudits(lhr) {
  const lines = [];
  for (const category of Object.values(lhr.categories)) {
    for (const ref of category.auditRefs) {
      const audit = lhr.audits[ref.id];
      if (ref.weight > 0 && audit.score !== null && audit.score < 1) {
        lines.push(`${category.id}: ${audit.id}: ${audit.title}`);
      }
    }
  }
  return lines;
}

for (const file of ['', 'saver.html']) {
  test(`${file || 'index.html'} scores 100 in ${kCategories.join(', ')}`, async (t) => {
    const port = Number(new URL(browser.browser.wsEndpoint()).port);
    const { lhr } = await lighthouse(server.url + file, {
      port, logLevel: 'error', output: 'json', onlyCategories: kCategories,
    });
    assert.equal(lhr.runtimeError, undefined, JSON.stringify(lhr.runtimeError));
    const scores = Object.fromEntries(
      kCategories.map((id) => [id, Math.round(lhr.categories[id].score * 100)]));
    t.diagnostic(`Lighthouse ${lhr.lighthouseVersion}, ${file || 'index.html'}: ` +
                 kCategories.map((id) => `${id} ${scores[id]}`).join(', '));
    assert.deepEqual({ scores, failed: failedAudits(lhr) },
                     { scores: Object.fromEntries(kCategories.map((id) => [id, 100])), failed: [] });
  });
}
