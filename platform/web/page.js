// The worker's side of the web runtime (see page.h): the program runs in a worker, and its page
// (page_host.js) builds its window, shows its boxes and tells it what happened there. The program
// draws on the window's canvas itself, through the OffscreenCanvas the page hands over. It runs
// only when the browser gives it a turn; the page's messages only queue what happened, and the
// program's pump delivers it.
mergeInto(LibraryManager.library, {
  $ZelvanePage__postset: 'ZelvanePage.listen();',
  $ZelvanePage: {
    facts: {ratio: 1, viewport: [0, 0], saver: false},  // what the page said of itself last
    queue: [],
    waiter: null,   // wakes a program waiting in zelvane_page_wait_event
    answer: null,   // wakes a program waiting for the page's answer (a canvas, a dismissed box)
    context: null,  // the 2D context of the window's canvas
    image: null,    // the canvas's pixels in the program's memory, as the last present saw them
    placed: '',     // where the screen's canvas was last put, as the page was told

    tell: function(request, data) {
      data = data || {};
      data.type = request;
      postMessage(data);
    },

    // The program starts once the page has said what it is: its facts come before main runs.
    // An error nobody caught in the worker is the page's to say, once; so is a program whose
    // file could not be fetched (a rejected fetch nobody handles). A program outside a worker (a
    // unit test that Node runs) has no page.
    listen: function() {
      if (!ENVIRONMENT_IS_WORKER) {
        return;
      }
      addRunDependency('zelvane-page');
      addEventListener('message', function(event) {
        var data = event.data;
        if (data.type === 'start' || data.type === 'events') {
          ZelvanePage.facts.ratio = data.ratio;
          ZelvanePage.facts.viewport = data.viewport;
        }
        if (data.type === 'start') {
          ZelvanePage.facts.saver = data.saver;
          removeRunDependency('zelvane-page');
        } else if (data.type === 'events') {
          data.events.forEach(ZelvanePage.post);
        } else if (data.type === 'canvas' || data.type === 'dismissed') {
          var wake = ZelvanePage.answer;
          ZelvanePage.answer = null;
          wake(data.canvas || null);
        }
      });
      Module['onAbort'] = ZelvanePage.onAbort;
      addEventListener('error', function(event) {
        event.preventDefault();
        ZelvanePage.onAbort(event.message);
      });
      addEventListener('unhandledrejection', function(event) {
        if (!runtimeInitialized) {
          ZelvanePage.onAbort(String(event.reason));
        }
      });
    },

    aborted: false,
    onAbort: function(what) {
      if (!ZelvanePage.aborted) {
        ZelvanePage.aborted = true;
        ZelvanePage.tell('abort', {started: runtimeInitialized, what: String(what)});
      }
    },

    // Queues `event`. A program waiting for one is woken once the message that brought it has
    // been taken whole, so that events raised together are queued together.
    post: function(event) {
      ZelvanePage.queue.push(event);
      var wake = ZelvanePage.waiter;
      if (wake) {
        ZelvanePage.waiter = null;
        queueMicrotask(function() { wake(ZelvanePage.queue.shift() || 0); });
      }
    },

    // Whether the browser makes a canvas of `width` x `height` pixels: Chromium's and Firefox's
    // limits, a side of at most 65,535 and 2^28 pixels in all (a larger one draws nothing).
    fits: function(width, height) {
      return width <= 65535 && height <= 65535 && width * height <= 268435456;
    },

    // Asks the page for a window and waits for its canvas. Desynchronized: each frame goes to the
    // screen on its own, without a rendering update of the whole page for every present. 1 when
    // the window is there to draw on.
    open: function(request, data) {
      return Asyncify.handleSleep(function(wakeUp) {
        ZelvanePage.answer = function(canvas) {
          ZelvanePage.context =
              canvas && canvas.getContext('2d', {alpha: false, desynchronized: true});
          ZelvanePage.image = null;
          ZelvanePage.placed = '';
          wakeUp(ZelvanePage.context ? 1 : 0);
        };
        ZelvanePage.tell(request, data);
      });
    },
  },

  zelvane_page_pixel_ratio__deps: ['$ZelvanePage'],
  zelvane_page_pixel_ratio: function() {
    return ZelvanePage.facts.ratio;
  },

  zelvane_page_clock: function() {
    return performance.timeOrigin + performance.now();
  },

  zelvane_page_is_saver__deps: ['$ZelvanePage'],
  zelvane_page_is_saver: function() {
    return ZelvanePage.facts.saver ? 1 : 0;
  },

  zelvane_page_viewport_width__deps: ['$ZelvanePage'],
  zelvane_page_viewport_width: function() {
    return ZelvanePage.facts.viewport[0];
  },

  zelvane_page_viewport_height__deps: ['$ZelvanePage'],
  zelvane_page_viewport_height: function() {
    return ZelvanePage.facts.viewport[1];
  },

  zelvane_page_open_window__deps: ['$ZelvanePage'],
  zelvane_page_open_window: function(caption, width, height, cssWidth, cssHeight) {
    return ZelvanePage.open('open-window', {caption: UTF8ToString(caption), width: width,
                                            height: height, cssWidth: cssWidth,
                                            cssHeight: cssHeight});
  },

  zelvane_page_open_screen__deps: ['$ZelvanePage'],
  zelvane_page_open_screen: function() {
    return ZelvanePage.open('open-screen');
  },

  zelvane_page_show_window__deps: ['$ZelvanePage'],
  zelvane_page_show_window: function() {
    ZelvanePage.tell('show');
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

  // The browser enlarges the canvas as it composites the page, nearest neighbour. The canvas's
  // box is one CSS pixel a pixel, and a transform takes it to its place and size in device pixels
  // over the ratio: a box's CSS size is kept in 64ths of a pixel, which at a fractional ratio
  // would leave a cell a pixel short here and there, a transform's is exact. The page is told
  // where only when that changes.
  zelvane_page_present_cells__deps: ['$ZelvanePage', 'zelvane_page_present'],
  zelvane_page_present_cells: function(pixels, width, height, left, top, scale) {
    var canvas = ZelvanePage.context.canvas;
    var ratio = ZelvanePage.facts.ratio;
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
      ZelvanePage.tell('place', {width: width, height: height, transform: placed});
    }
    _zelvane_page_present(pixels, width, height);
    return 1;
  },

  zelvane_page_close_window__deps: ['$ZelvanePage'],
  zelvane_page_close_window: function() {
    ZelvanePage.context = null;
    ZelvanePage.image = null;
    ZelvanePage.tell('close-window');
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

  zelvane_page_log_error__deps: ['$ZelvanePage'],
  zelvane_page_log_error: function(line) {
    ZelvanePage.tell('log', {line: UTF8ToString(line)});
  },

  zelvane_page_show_fault__deps: ['$ZelvanePage'],
  zelvane_page_show_fault: function(line) {
    // The program comes back through this call once the box is dismissed.
    return Asyncify.handleSleep(function(wakeUp) {
      ZelvanePage.answer = function() { wakeUp(0); };
      ZelvanePage.tell('fault', {line: UTF8ToString(line)});
    });
  },

  zelvane_page_ended__deps: ['$ZelvanePage'],
  zelvane_page_ended: function(status) {
    ZelvanePage.tell('ended', {status: status});
  },
});
