// The saver page's hint that a click or a key makes it full screen. It lies at the top of the
// screen, where the flames never reach, lets every click through to the page, and slides away
// after a few seconds or on the first input; it is not shown where the page is full screen
// already (in the installed app).
(() => {
  const kShownMs = 5000;
  if (matchMedia('(display-mode: fullscreen)').matches || document.fullscreenElement) {
    return;
  }
  const hint = document.createElement('p');
  hint.className = 'saver-hint';
  hint.setAttribute('role', 'status');
  hint.textContent = 'Click or press a key for full screen';
  document.body.appendChild(hint);

  const inputs = ['pointerdown', 'keydown'];
  let timer = 0;
  // The hint keeps its contrast while it goes: it moves off the screen rather than fading.
  const leave = () => {
    clearTimeout(timer);
    inputs.forEach((name) => document.removeEventListener(name, leave, true));
    if (matchMedia('(prefers-reduced-motion: reduce)').matches) {
      hint.remove();
      return;
    }
    hint.addEventListener('transitionend', () => hint.remove(), { once: true });
    hint.classList.add('leaving');
  };
  inputs.forEach((name) => document.addEventListener(name, leave, true));
  timer = setTimeout(leave, kShownMs);
})();
