// The pages' running figures in headless Chromium (bench/page_figures.mjs), at its default
// viewport of 1024 x 768: the window page, then the screen saver's page, whose canvas is that
// whole viewport.
//   ZELVANE_WEB_BUILD=build/web node bench/web_metrics.mjs
import { programFolder } from '../tests/web/support/program.mjs';
import { printPageFigures } from './page_figures.mjs';

console.log('index.html:');
await printPageFigures(programFolder);
console.log('saver.html:');
await printPageFigures(programFolder, 'saver.html');
