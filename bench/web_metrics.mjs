// The pages' running figures in headless Chromium (bench/page_figures.mjs): the window page, then
// the screen saver's page, whose picture is the whole viewport, each at the screens below.
//   ZELVANE_WEB_BUILD=build/web node bench/web_metrics.mjs
import { programFolder } from '../tests/web/support/program.mjs';
import { printPageFigures } from './page_figures.mjs';

const kScreens = [
  { width: 1024, height: 768, ratio: 1 },
  { width: 1024, height: 768, ratio: 2 },
  { width: 1920, height: 1080, ratio: 1 },
  { width: 1920, height: 1080, ratio: 2 },
];

for (const file of ['index.html', 'saver.html']) {
  for (const screen of kScreens) {
    console.log(`${file || 'index.html'} at ${screen.width} x ${screen.height}, ` +
                `pixel ratio ${screen.ratio}:`);
    await printPageFigures(programFolder, file, screen);
  }
}
