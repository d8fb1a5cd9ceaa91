// What the page is expected to show, derived as the desktop suite derives it
// (tests/e2e/client_size.cpp, tests/e2e/e2e_config.cpp): the client size is the window's twips
// at 96 dpi, 401 x 112 unless ZELVANE_E2E_CLIENT_SIZE says otherwise (one CSS pixel is a 96 dpi
// pixel); the fault twin's overflow names its client width a thousand times over, and the resolution
// it follows from.
function clientSize() {
  const text = process.env.ZELVANE_E2E_CLIENT_SIZE || '401x112';
  const match = /^(\d+)x(\d+)$/.exec(text);
  if (!match) {
    throw new Error(`ZELVANE_E2E_CLIENT_SIZE is no WIDTHxHEIGHT: ${text}`);
  }
  return { width: Number(match[1]), height: Number(match[2]) };
}

export const expectedClientSize = clientSize();
const dpi = Math.round(expectedClientSize.width * 1440 / 6015);
export const overflowMessage =
  `Arithmetic overflow: the window's width of ${expectedClientSize.width * 1000} pixels does not ` +
  `fit in 16 bits (6015000 twips at the display's resolution of ${dpi} dpi)`;
