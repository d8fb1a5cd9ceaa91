// The page's side of the web runtime: the program (the script named by this script's
// data-program, with its .wasm) runs in a worker, and the page hosts it. The worker asks for what
// only the page can do (a window built in the document, a message box, a line on the console,
// the end said) and the page tells it what happened (the window seen, closed, the page resized,
// the fire held still or let go). The worker draws on the window's canvas itself, through the
// canvas's OffscreenCanvas, so a running fire costs the page's own thread next to nothing.
(() => {
  const VISIBLE = 1;
  const CLOSE = 2;
  const RESIZE = 3;

  const programScript = document.currentScript.dataset.program;
  const programFile = programScript.replace(/\.js$/, '.wasm');
  let worker = null;
  let win = null;          // the program's one window on the page
  let resizePending = false;
  let ended = false;

  // What the program reads of the page as it builds a window.
  const facts = () => ({
    ratio: window.devicePixelRatio || 1,
    viewport: [document.documentElement.clientWidth, document.documentElement.clientHeight],
  });

  // Events raised in one turn of the page (a close with the first sight of the window) reach the
  // program together, as one message, once that turn is over.
  let pending = [];
  const post = (event) => {
    if (pending.length === 0) {
      queueMicrotask(() => {
        worker?.postMessage({ type: 'events', events: pending, ...facts() });
        pending = [];
      });
    }
    pending.push(event);
  };

  // A window of the page: a title bar (caption, optional icon, an optional link to `linkTo`,
  // close control) over `body`.
  const frame = (caption, withIcon, onClose, linkTo) => {
    const box = document.createElement('div');
    box.className = 'window';
    box.setAttribute('role', 'dialog');
    box.setAttribute('aria-label', caption);
    const bar = document.createElement('div');
    bar.className = 'title-bar';
    if (withIcon) {
      const icon = document.createElement('img');
      icon.src = 'favicon.ico';
      icon.alt = '';
      icon.width = 16;
      icon.height = 16;
      bar.appendChild(icon);
    }
    const title = document.createElement('span');
    title.className = 'caption';
    title.textContent = caption;
    const close = document.createElement('button');
    close.className = 'close';
    close.type = 'button';
    close.title = 'Close';
    close.setAttribute('aria-label', 'Close');
    close.textContent = '\u2715';
    close.addEventListener('click', onClose);
    bar.appendChild(title);
    if (linkTo) {
      const link = document.createElement('a');
      link.className = 'saver-link';
      link.href = linkTo;
      link.textContent = 'Full screen';
      link.title = 'The fire over the whole screen';
      bar.appendChild(link);
    }
    bar.appendChild(close);
    box.appendChild(bar);
    return box;
  };

  // A message box captioned "Zelvane" saying `text`, over whatever the page shows; `dismissed`
  // runs once the user has closed it.
  const showBox = (text, dismissed) => {
    let box;
    const dismiss = () => {
      box.remove();
      dismissed();
    };
    box = frame('Zelvane', false, dismiss);
    box.classList.add('message-box');
    box.setAttribute('role', 'alertdialog');
    const body = document.createElement('div');
    body.className = 'message';
    const message = document.createElement('p');
    message.textContent = text;
    const ok = document.createElement('button');
    ok.type = 'button';
    ok.className = 'ok';
    ok.textContent = 'OK';
    ok.addEventListener('click', dismiss);
    body.appendChild(message);
    body.appendChild(ok);
    box.appendChild(body);
    document.body.appendChild(box);
    ok.focus();
  };

  // The program has ended with `status`: the page says so, and how to start it again.
  const end = (status) => {
    ended = true;
    motion.update();
    const line = document.createElement('p');
    line.className = 'ended';
    line.textContent = 'Zelvane has ended. Reload the page to start it again.';
    document.body.appendChild(line);
    document.body.dataset.exitStatus = status;
  };

  // The program could not start, or stopped on an error nobody caught: the box says why, and the
  // page that the program has ended once it is dismissed. Said once, whatever else follows.
  let stopped = false;
  const stop = (text) => {
    if (stopped || ended) {
      return;
    }
    stopped = true;
    worker?.terminate();
    worker = null;
    console.error(text);
    showBox(text, () => end(1));
  };
  const cannotLoad = () => stop(`Zelvane cannot start: its program, ${programFile}, could not be ` +
                                `loaded from ${location.host}.`);

  // The still fire of a reader who asks for reduced motion (prefers-reduced-motion: reduce): the
  // program holds after its first frame, with a button beside the fire that starts it (and then
  // stops it again). Whatever the page tells the program meanwhile (a close, a new size) it takes
  // as after any frame.
  const motion = {
    query: matchMedia('(prefers-reduced-motion: reduce)'),
    started: false,  // the reader has started the fire with the button
    button: null,
    still() {
      return motion.query.matches && !motion.started;
    },
    tell() {
      worker?.postMessage({ type: 'motion', still: motion.still() });
    },
    // The button is there while motion is reduced and the program's window is shown; its words
    // say what it does next.
    update() {
      if (!motion.query.matches || ended || !win || win.hidden) {
        motion.button?.remove();
        motion.button = null;
        return;
      }
      if (!motion.button) {
        motion.button = document.createElement('button');
        motion.button.type = 'button';
        motion.button.className = 'motion-control';
        motion.button.addEventListener('click', motion.toggle);
        document.body.appendChild(motion.button);
      }
      motion.button.textContent = motion.started ? 'Stop the fire' : 'Start the fire';
    },
    toggle() {
      motion.started = !motion.started;
      motion.update();
      motion.tell();
    },
  };
  motion.query.addEventListener('change', () => {
    motion.update();
    motion.tell();
  });

  // Whether the browser makes a canvas that the worker can draw on.
  const canDraw = 'transferControlToOffscreen' in HTMLCanvasElement.prototype;

  // A canvas of `width` x `height` pixels shown at the CSS size, handed to the worker.
  const canvas = (width, height, cssWidth, cssHeight) => {
    const made = document.createElement('canvas');
    made.width = width;
    made.height = height;
    made.style.width = `${cssWidth}px`;
    made.style.height = `${cssHeight}px`;
    made.setAttribute('role', 'img');
    made.setAttribute('aria-label', 'Flames rising from the bottom of the picture');
    return made;
  };

  // Puts the built, hidden window `box` with `made` on the page as the program's one window, and
  // gives the worker its canvas.
  const attach = (box, made) => {
    box.classList.add('program');
    box.hidden = true;
    document.body.appendChild(box);
    win = box;
    const offscreen = made.transferControlToOffscreen();
    worker.postMessage({ type: 'canvas', canvas: offscreen }, [offscreen]);
  };

  const closeWindow = () => {
    win?.remove();
    win = null;
    motion.update();
  };

  // Every size change of a page-filling window ends its run; one queued resize is enough, the
  // next window takes the size the page has when it is built.
  const onResize = () => {
    if (win?.classList.contains('screen') && !resizePending) {
      resizePending = true;
      post(RESIZE);
    }
  };

  // Full screen may only be asked for from a user's gesture; it is asked for once. A refusal
  // (a browser or frame that does not allow it) leaves the fire filling the page.
  const askFullscreen = () => {
    document.removeEventListener('click', askFullscreen, true);
    document.removeEventListener('keydown', askFullscreen, true);
    document.documentElement.requestFullscreen?.().catch(() => {});
  };
  let screenEvents = false;

  const requests = {
    'open-window'({ caption, width, height, cssWidth, cssHeight }) {
      if (!canDraw) {
        worker.postMessage({ type: 'canvas', canvas: null });
        return;
      }
      const box = frame(caption, true, () => post(CLOSE), 'saver.html');
      const made = canvas(width, height, cssWidth, cssHeight);
      box.appendChild(made);
      attach(box, made);
    },
    // Sized and placed by the first present; until then it shows nothing over the black.
    'open-screen'() {
      if (!canDraw) {
        worker.postMessage({ type: 'canvas', canvas: null });
        return;
      }
      const box = document.createElement('div');
      box.className = 'screen';
      const made = canvas(0, 0, 0, 0);
      box.appendChild(made);
      resizePending = false;
      if (!screenEvents) {
        screenEvents = true;
        window.addEventListener('resize', onResize);
        document.addEventListener('click', askFullscreen, true);
        document.addEventListener('keydown', askFullscreen, true);
      }
      attach(box, made);
    },
    show() {
      win.hidden = false;
      motion.update();
      // Animation frames run only for a page on screen, just before it is painted.
      requestAnimationFrame(() => post(VISIBLE));
    },
    place({ width, height, transform }) {
      const style = win.querySelector('canvas').style;
      style.width = `${width}px`;
      style.height = `${height}px`;
      style.transform = transform;
    },
    'close-window': closeWindow,
    log({ line }) {
      console.error(line);
    },
    fault({ line }) {
      console.error(line);
      showBox(line, () => worker?.postMessage({ type: 'dismissed' }));
    },
    ended({ status }) {
      worker?.terminate();
      worker = null;
      end(status);
    },
    // The program stopped on an error nobody caught; before it ran, its file could not be had.
    abort({ started, what }) {
      if (started) {
        stop(`Zelvane has stopped: ${what}`);
      } else {
        cannotLoad();
      }
    },
  };

  // Hidden for good, the page gives the program no later turn: its window goes with it at once.
  // Kept in the back-forward cache (persisted), it may come back, and the worker with it.
  window.addEventListener('pagehide', (event) => {
    if (!event.persisted && worker) {
      worker.terminate();
      worker = null;
      closeWindow();
    }
  });

  // A browser fetches nothing for a page opened from a file, so that is said at once.
  const start = () => {
    if (location.protocol === 'file:') {
      stop('Zelvane cannot start from a file: its page must be served over HTTP. Serve its ' +
           'folder with a web server (python3 -m http.server) and open the page from there.');
      return;
    }
    worker = new Worker(programScript);
    worker.addEventListener('message', (event) => requests[event.data?.type]?.(event.data));
    // The program's script itself not had: the worker handles every error of its own (abort).
    worker.addEventListener('error', (event) => {
      event.preventDefault();
      cannotLoad();
    });
    worker.postMessage({ type: 'start', saver: document.body.dataset.page === 'saver',
                         still: motion.still(), ...facts() });
  };
  start();
})();
