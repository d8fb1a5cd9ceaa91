// Takes a screenshot of the page with the running fire, in headless Chromium through the browser
// suite's own setup, and writes it to the given PNG file.
//   node scripts/screenshot-web.mjs OUTPUT.png
import { openProgram } from '../tests/web/support/program.mjs';

const output = process.argv[2];
const program = await openProgram();
try {
  await program.page.setViewport({ width: 640, height: 300, deviceScaleFactor: 1 });
  await program.page.reload({ waitUntil: 'load' });
  await program.waitForFrames(20);
  await program.page.screenshot({ path: output });
} finally {
  await program.close();
}
