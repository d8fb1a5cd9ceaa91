// The page's side of the web runtime (see page.h): the window drawn in the document, the queue of
// page events, the console and the message box. The program runs only when the browser gives it
// a turn; the handlers here only queue what happened, and the program's pump delivers it, with
// one exception: a page hidden for good gives the program no further turn, so the close is
// delivered at once.
mergeInto(LibraryManager.library, {
  $ZelvanePage__postset: 'ZelvanePage.watchTheStart();',
  $ZelvanePage: {
    VISIBLE: 1,
    CLOSE: 2,
    RESIZE: 3,
    listening: false,     // pagehide handled
    screenEvents: false,  // resize, and the first click or key, handled for a page-filling window
    queue: [],
    waiter: null,  // wakes a program waiting in zelvane_page_wait_event
    window: null,
    context: null,
    image: null,  // the canvas's pixels in the program's memory, as the last present saw them
    placed: '',   // where the screen's canvas was last put, as its style says it

    // A window of the page: a title bar (caption, optional icon, an optional link to `linkTo`,
    // close control) over `body`.
    frame: function(caption, withIcon, onClose, linkTo) {
      var win = document.createElement('div');
      win.className = 'window';
      win.setAttribute('role', 'dialog');
      win.setAttribute('aria-label', caption);
      var bar = document.createElement('div');
      bar.className = 'title-bar';
      if (withIcon) {
        var icon = document.createElement('img');
        icon.src = 'favicon.ico';
        icon.alt = '';
        icon.width = 16;
        icon.height = 16;
        bar.appendChild(icon);
      }
      var title = document.createElement('span');
      title.className = 'caption';
      title.textContent = caption;
      var close = document.createElement('button');
      close.className = 'close';
      close.type = 'button';
      close.title = 'Close';
      close.setAttribute('aria-label', 'Close');
      close.textContent = '\u2715';
      close.addEventListener('click', onClose);
      bar.appendChild(title);
      if (linkTo) {
        var link = document.createElement('a');
        link.className = 'saver-link';
        link.href = linkTo;
        link.textContent = 'Full screen';
        link.title = 'The fire over the whole screen';
        bar.appendChild(link);
      }
      bar.appendChild(close);
      win.appendChild(bar);
      return win;
    },

    // A message box captioned "Zelvane" saying `text`, over whatever the page shows; `dismissed`
    // runs once the user has closed it.
    showBox: function(text, dismissed) {
      var box;
      var dismiss = function() {
        box.remove();
        dismissed();
      };
      box = ZelvanePage.frame('Zelvane', false, dismiss);
      box.classList.add('message-box');
      box.setAttribute('role', 'alertdialog');
      var body = document.createElement('div');
      body.className = 'message';
      var message = document.createElement('p');
      message.textContent = text;
      var ok = document.createElement('button');
      ok.type = 'button';
      ok.className = 'ok';
      ok.textContent = 'OK';
      ok.addEventListener('click', dismiss);
      body.appendChild(message);
      body.appendChild(ok);
      box.appendChild(body);
      document.body.appendChild(box);
      ok.focus();
    },

    // The program has ended with `status`: the page says so, and how to start it again.
    ended: function(status) {
      var line = document.createElement('p');
      line.className = 'ended';
      line.textContent = 'Zelvane has ended. Reload the page to start it again.';
      document.body.appendChild(line);
      document.body.dataset.exitStatus = status;
    },

    // The program file that this script loads beside itself (zelvane.js: zelvane.wasm).
    programFile: 'the program',

    // Runs as this script loads, before the program does. A program that cannot be fetched or
    // started aborts the module before main runs, or leaves a rejected fetch nobody handles (the
    // server gone, a file's page), and the page would stay black; the box says why instead. A
    // browser fetches nothing for a page opened from a file, so that is said at once.
    watchTheStart: function() {
      if (typeof document != 'object') {
        return;
      }
      var script = document.currentScript && document.currentScript.src;
      if (script) {
        ZelvanePage.programFile = script.replace(/^.*\//, '').replace(/\.js$/, '.wasm');
      }
      Module['onAbort'] = ZelvanePage.onAbort;
      window.addEventListener('unhandledrejection', function(event) {
        if (!runtimeInitialized) {
          ZelvanePage.onAbort(String(event.reason));
        }
      });
      if (location.protocol === 'file:') {
        ZelvanePage.onAbort('a page opened from a file');
      }
    },

    aborted: false,
    onAbort: function(what) {
      if (ZelvanePage.aborted) {
        return;
      }
      ZelvanePage.aborted = true;
      var text;
      if (location.protocol === 'file:') {
        text = 'Zelvane cannot start from a file: its page must be served over HTTP. Serve its ' +
            'folder with a web server (python3 -m http.server) and open the page from there.';
      } else if (!runtimeInitialized) {
        text = 'Zelvane cannot start: its program, ' + ZelvanePage.programFile +
            ', could not be loaded from ' + location.host + '.';
      } else {
        text = 'Zelvane has stopped: ' + what;
      }
      console.error(text);
      var show = function() {
        ZelvanePage.showBox(text, function() { ZelvanePage.ended(1); });
      };
      if (document.body) {
        show();
      } else {
        document.addEventListener('DOMContentLoaded', show);
      }
    },

    // Queues `event`. A program waiting for one is woken once the handler that posted it has
    // returned, so that events raised together (a close with the first sight of the window) are
    // queued together. Returns whether a waiting program was woken.
    post: function(event) {
      ZelvanePage.queue.push(event);
      var wake = ZelvanePage.waiter;
      if (!wake) {
        return false;
      }
      ZelvanePage.waiter = null;
      queueMicrotask(function() { wake(ZelvanePage.queue.shift() || 0); });
      return true;
    },

    // pagehide with persisted set keeps the page in the back-forward cache: it may come back.
    onPageHide: function(event) {
      if (!event.persisted && !ZelvanePage.post(ZelvanePage.CLOSE)) {
        _zelvane_deliver_page_events();
      }
    },

    // Whether the browser makes a canvas of `width` x `height` pixels: Chromium's and Firefox's
    // limits, a side of at most 65,535 and 2^28 pixels in all (a larger one draws nothing).
    fits: function(width, height) {
      return width <= 65535 && height <= 65535 && width * height <= 268435456;
    },

    // A canvas of `width` x `height` pixels shown at the CSS size, and its 2D context; null when
    // the page has none. Desynchronized: each frame goes to the screen on its own, without a
    // rendering update of the whole page on the main thread for every present (style, paint and a
    // commit that waits for the compositor), which cost the page more than the fire itself.
    canvas: function(width, height, cssWidth, cssHeight) {
      if (typeof document != 'object') {
        return null;
      }
      var canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      canvas.style.width = cssWidth + 'px';
      canvas.style.height = cssHeight + 'px';
      canvas.setAttribute('role', 'img');
      canvas.setAttribute('aria-label', 'Flames rising from the bottom of the picture');
      var context = canvas.getContext('2d', {alpha: false, desynchronized: true});
      return context ? {canvas: canvas, context: context} : null;
    },

    // Puts the built, hidden window `win` on the page as the program's one window.
    attach: function(win, context) {
      win.classList.add('program');
      win.hidden = true;
      document.body.appendChild(win);
      ZelvanePage.window = win;
      ZelvanePage.context = context;
      if (!ZelvanePage.listening) {
        ZelvanePage.listening = true;
        window.addEventListener('pagehide', ZelvanePage.onPageHide);
      }
    },

    // Every size change of a page-filling window ends its run; one queued resize is enough, the
    // next window takes the size the page has when it is built.
    resizePending: false,
    onResize: function() {
      if (ZelvanePage.window && ZelvanePage.window.classList.contains('screen') &&
          !ZelvanePage.resizePending) {
        ZelvanePage.resizePending = true;
        ZelvanePage.post(ZelvanePage.RESIZE);
      }
    },

    // Full screen may only be asked for from a user's gesture; it is asked for once. A refusal
    // (a browser or frame that does not allow it) leaves the fire filling the page.
    fullscreenAsked: false,
    askFullscreen: function() {
      document.removeEventListener('click', ZelvanePage.askFullscreen, true);
      document.removeEventListener('keydown', ZelvanePage.askFullscreen, true);
      if (ZelvanePage.fullscreenAsked) {
        return;
      }
      ZelvanePage.fullscreenAsked = true;
      var root = document.documentElement;
      if (root.requestFullscreen) {
        root.requestFullscreen().catch(function() {});
      }
    },
  },

  zelvane_page_pixel_ratio: function() {
    return (typeof window == 'object' && window.devicePixelRatio) || 1;
  },

  zelvane_page_clock: function() {
    return performance.timeOrigin + performance.now();
  },

  zelvane_page_is_saver: function() {
    return typeof document == 'object' && document.body &&
        document.body.dataset.page === 'saver' ? 1 : 0;
  },

  zelvane_page_viewport_width: function() {
    return document.documentElement.clientWidth;
  },

  zelvane_page_viewport_height: function() {
    return document.documentElement.clientHeight;
  },

  zelvane_page_open_window__deps: ['$ZelvanePage'],
  zelvane_page_open_window: function(caption, width, height, cssWidth, cssHeight) {
    var made = ZelvanePage.canvas(width, height, cssWidth, cssHeight);
    if (!made) {
      return 0;
    }
    var win = ZelvanePage.frame(UTF8ToString(caption), true,
                                function() { ZelvanePage.post(ZelvanePage.CLOSE); },
                                'saver.html');
    win.appendChild(made.canvas);
    ZelvanePage.attach(win, made.context);
    return 1;
  },

  zelvane_page_open_screen__deps: ['$ZelvanePage'],
  zelvane_page_open_screen: function() {
    // Sized and placed by the first present; until then it shows nothing over the black.
    var made = ZelvanePage.canvas(0, 0, 0, 0);
    if (!made) {
      return 0;
    }
    var win = document.createElement('div');
    win.className = 'screen';
    win.appendChild(made.canvas);
    ZelvanePage.attach(win, made.context);
    ZelvanePage.placed = '';
    ZelvanePage.resizePending = false;
    if (!ZelvanePage.screenEvents) {
      ZelvanePage.screenEvents = true;
      window.addEventListener('resize', ZelvanePage.onResize);
      document.addEventListener('click', ZelvanePage.askFullscreen, true);
      document.addEventListener('keydown', ZelvanePage.askFullscreen, true);
    }
    return 1;
  },

  zelvane_page_show_window__deps: ['$ZelvanePage'],
  zelvane_page_show_window: function() {
    ZelvanePage.window.hidden = false;
    // Animation frames run only for a page on screen, just before it is painted.
    requestAnimationFrame(function() { ZelvanePage.post(ZelvanePage.VISIBLE); });
  },

  zelvane_page_present__deps: ['$ZelvanePage'],
  zelvane_page_present: function(pixels, width, height) {
    // The frame is drawn in the same place every time, so the view of it is made once; growing the
    // program's memory replaces its buffer, and with it the view.
    var image = ZelvanePage.image;
    if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== pixels ||
        image.width !== width || image.height !== height) {
      var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
      image = ZelvanePage.image = new ImageData(bytes, width, height);
    }
    ZelvanePage.context.putImageData(image, 0, 0);
  },

  // The browser enlarges the canvas as it composites the page, nearest neighbour, off the main
  // thread. The canvas's box is one CSS pixel a pixel, and a transform takes it to its place and
  // size in device pixels over the ratio: a box's CSS size is kept in 64ths of a pixel, which at a
  // fractional ratio would leave a cell a pixel short here and there, a transform's is exact.
  zelvane_page_present_cells__deps: ['$ZelvanePage', 'zelvane_page_present',
                                    'zelvane_page_pixel_ratio'],
  zelvane_page_present_cells: function(pixels, width, height, left, top, scale) {
    var canvas = ZelvanePage.context.canvas;
    var ratio = _zelvane_page_pixel_ratio();
    var placed = 'translate(' + left / ratio + 'px, ' + top / ratio + 'px) scale(' +
        scale / ratio + ')';
    if (canvas.width !== width || canvas.height !== height) {
      if (!ZelvanePage.fits(width, height)) {
        return 0;
      }
      canvas.width = width;
      canvas.height = height;
    }
    if (ZelvanePage.placed !== placed) {
      ZelvanePage.placed = placed;
      canvas.style.width = width + 'px';
      canvas.style.height = height + 'px';
      canvas.style.transform = placed;
    }
    _zelvane_page_present(pixels, width, height);
    return 1;
  },

  zelvane_page_close_window__deps: ['$ZelvanePage'],
  zelvane_page_close_window: function() {
    if (ZelvanePage.window) {
      ZelvanePage.window.remove();
    }
    ZelvanePage.window = null;
    ZelvanePage.context = null;
    ZelvanePage.image = null;
  },

  zelvane_page_take_event__deps: ['$ZelvanePage'],
  zelvane_page_take_event: function() {
    return ZelvanePage.queue.length > 0 ? ZelvanePage.queue.shift() : 0;
  },

  zelvane_page_wait_event__deps: ['$ZelvanePage'],
  zelvane_page_wait_event: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      if (ZelvanePage.queue.length > 0) {
        wakeUp(ZelvanePage.queue.shift());
      } else {
        ZelvanePage.waiter = wakeUp;
      }
    });
  },

  zelvane_page_log_error: function(line) {
    console.error(UTF8ToString(line));
  },

  zelvane_page_show_fault__deps: ['$ZelvanePage'],
  zelvane_page_show_fault: function(line) {
    // The program comes back through this call once the box is dismissed; the line is written
    // and the box built only on the way out.
    return Asyncify.handleSleep(function(wakeUp) {
      var text = UTF8ToString(line);
      console.error(text);
      ZelvanePage.showBox(text, function() { wakeUp(0); });
    });
  },

  zelvane_page_ended__deps: ['$ZelvanePage'],
  zelvane_page_ended: function(status) {
    if (typeof document != 'object') {
      return;
    }
    ZelvanePage.ended(status);
  },
});
