// The page's running figures in headless Chromium (bench/page_figures.mjs).
//   ZELVANE_WEB_BUILD=build/web node bench/web_metrics.mjs
import { programFolder } from '../tests/web/support/program.mjs';
import { printPageFigures } from './page_figures.mjs';

await printPageFigures(programFolder);
