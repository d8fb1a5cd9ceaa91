// Debian's Chromium, headless, driven through puppeteer-core: never a downloaded browser. Each
// launch gets a fresh profile, and nothing that would reach beyond this machine.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

function chromiumPath() {
  if (process.env.ZELVANE_CHROMIUM) {
    return process.env.ZELVANE_CHROMIUM;
  }
  return execFileSync('which', ['chromium'], { encoding: 'utf8' }).trim();
}

// A browser with one page of `deviceScaleFactor` device pixels per CSS pixel, and any `extraArgs`.
// `close()` ends the browser and removes its profile.
export async function launchBrowser({ deviceScaleFactor = 1, extraArgs = [] } = {}) {
  const profile = mkdtempSync(path.join(tmpdir(), 'zelvane-chromium-'));
  const args = [
    '--headless',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    `--user-data-dir=${profile}`,
    ...extraArgs,
  ];
  // Chromium's sandbox refuses to start as root; any other user keeps it.
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
  }
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args,
    defaultViewport: { width: 1024, height: 768, deviceScaleFactor },
  });
  const close = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}
