// Every wait of the suite, one way: a wait that runs out fails with what it waited for and what
// the page showed at that moment, never with the driver's bare "Waiting failed".
export const timeout = Number(process.env.ZELVANE_E2E_TIMEOUT_MS ?? 15000);

// What a page shows, in one line: the program's windows, frames put, a message box, the end.
async function pageState(page) {
  try {
    return await page.evaluate(() => {
      const box = document.querySelector('.message-box .message p')?.textContent;
      const frames = window.zelvaneWatch?.frames.length;
      return [
        `${document.querySelectorAll('.program').length} program window(s)`,
        frames === undefined ? 'frames not watched' : `${frames} frame(s) put`,
        box === undefined ? 'no message box' : `message box "${box}"`,
        document.body?.dataset.exitStatus === undefined ? 'not ended'
            : `ended with status ${document.body.dataset.exitStatus}`,
      ].join(', ');
    });
  } catch (error) {
    return `the page could not be read: ${error.message}`;
  }
}

async function explained(page, what, waiting, ms = timeout) {
  try {
    return await waiting;
  } catch (error) {
    if (error?.name !== 'TimeoutError') {
      throw error;
    }
    throw new Error(`waited ${ms} ms for ${what}, in vain; the page shows ` +
                    `${await pageState(page)}`);
  }
}

// Until `predicate(...args)`, run in the page, is truthy; its value's handle.
export function waitUntil(page, what, predicate, ...args) {
  return waitUntilWithin(page, what, timeout, predicate, ...args);
}

// The same, where the behaviour itself promises to be done within `ms`.
export function waitUntilWithin(page, what, ms, predicate, ...args) {
  return explained(page, what, page.waitForFunction(predicate, { timeout: ms }, ...args), ms);
}

// Until an element matching `selector` is shown.
export function waitShown(page, what, selector) {
  return explained(page, what, page.waitForSelector(selector, { visible: true, timeout }));
}

// Until the navigation that `action()` starts has loaded.
export async function waitNavigation(page, what, action) {
  const [response] = await Promise.all(
      [explained(page, what, page.waitForNavigation({ timeout })), action()]);
  return response;
}
