// Registers the service worker that keeps the pages for use without a network
// (service-worker.js). A browser without service workers, or a page opened from a file, runs the
// program all the same, online only.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('service-worker.js').catch((error) => {
      console.warn(`Zelvane will not work offline: ${error.message}`);
    });
  });
}
