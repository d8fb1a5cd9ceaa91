// The frame delay, and the still fire of a page whose reader asks for reduced motion
// (prefers-reduced-motion: reduce): the first frame stays on the canvas and the program waits in
// its frame delay, with a button beside the fire that starts it (and then stops it again). A
// held program still answers the page: whatever the page queues for it (a close, a new size)
// ends the wait, and the program takes it as after any frame.
mergeInto(LibraryManager.library, {
  $ZelvaneMotion__deps: ['$ZelvanePage', '$safeSetTimeout'],
  $ZelvaneMotion: {
    query: null,
    started: false,  // the reader has started the fire with the button
    held: null,      // wakes the program held after its frame
    button: null,
    POLL_MS: 50,     // how often a held program looks for the page's events

    reduced: function() {
      if (!ZelvaneMotion.query) {
        ZelvaneMotion.query = matchMedia('(prefers-reduced-motion: reduce)');
        ZelvaneMotion.query.addEventListener('change', ZelvaneMotion.update);
      }
      return ZelvaneMotion.query.matches;
    },

    still: function() {
      return ZelvaneMotion.reduced() && !ZelvaneMotion.started;
    },

    release: function() {
      var wake = ZelvaneMotion.held;
      ZelvaneMotion.held = null;
      if (wake) {
        wake();
      }
    },

    // Holds the program until the fire may move or the page has something for it.
    hold: function(wakeUp) {
      ZelvaneMotion.held = wakeUp;
      ZelvaneMotion.update();
      var look = function() {
        if (ZelvaneMotion.held !== wakeUp) {
          return;
        }
        if (ZelvanePage.queue.length > 0) {
          ZelvaneMotion.release();
        } else {
          safeSetTimeout(look, ZelvaneMotion.POLL_MS);
        }
      };
      safeSetTimeout(look, ZelvaneMotion.POLL_MS);
    },

    // The button is there while motion is reduced and the program runs; its words say what it
    // does next.
    update: function() {
      if (!ZelvaneMotion.reduced()) {
        ZelvaneMotion.removeButton();
        ZelvaneMotion.release();
        return;
      }
      if (document.body.dataset.exitStatus !== undefined) {
        return;
      }
      var button = ZelvaneMotion.button;
      if (!button) {
        button = ZelvaneMotion.button = document.createElement('button');
        button.type = 'button';
        button.className = 'motion-control';
        button.addEventListener('click', ZelvaneMotion.toggle);
        document.body.appendChild(button);
        new MutationObserver(function() {
          if (document.body.dataset.exitStatus !== undefined) {
            ZelvaneMotion.removeButton();
          }
        }).observe(document.body, {attributes: true, attributeFilter: ['data-exit-status']});
      }
      button.textContent = ZelvaneMotion.started ? 'Stop the fire' : 'Start the fire';
    },

    removeButton: function() {
      if (ZelvaneMotion.button) {
        ZelvaneMotion.button.remove();
        ZelvaneMotion.button = null;
      }
    },

    toggle: function() {
      ZelvaneMotion.started = !ZelvaneMotion.started;
      ZelvaneMotion.update();
      if (ZelvaneMotion.started) {
        ZelvaneMotion.release();
      }
    },
  },

  zelvane_page_frame_sleep__deps: ['$ZelvaneMotion', '$safeSetTimeout'],
  zelvane_page_frame_sleep: function(milliseconds) {
    return Asyncify.handleSleep(function(wakeUp) {
      if (typeof document == 'object' && ZelvaneMotion.still()) {
        ZelvaneMotion.hold(wakeUp);
      } else {
        safeSetTimeout(wakeUp, milliseconds);
      }
    });
  },
});
