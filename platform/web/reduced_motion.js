// The frame delay, and the still fire of a page whose reader asks for reduced motion: the page
// (page_host.js) says when the fire is to stand still, and then the first frame stays on the
// canvas and the program waits in its frame delay until the page lets it go. A held program still
// answers the page: whatever the page queues for it (a close, a new size) ends the wait, and the
// program takes it as after any frame.
mergeInto(LibraryManager.library, {
  $ZelvaneMotion__deps: ['$ZelvanePage', '$safeSetTimeout'],
  $ZelvaneMotion__postset: 'ZelvaneMotion.listen();',
  $ZelvaneMotion: {
    still: false,  // as the page said last
    held: null,    // wakes the program held after its frame
    POLL_MS: 50,   // how often a held program looks for the page's events

    listen: function() {
      if (!ENVIRONMENT_IS_WORKER) {
        return;
      }
      addEventListener('message', function(event) {
        if (event.data.type === 'start' || event.data.type === 'motion') {
          ZelvaneMotion.still = event.data.still;
          if (!ZelvaneMotion.still) {
            ZelvaneMotion.release();
          }
        }
      });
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
  },

  zelvane_page_frame_sleep__deps: ['$ZelvaneMotion', '$safeSetTimeout'],
  zelvane_page_frame_sleep: function(milliseconds) {
    return Asyncify.handleSleep(function(wakeUp) {
      if (ZelvaneMotion.still) {
        ZelvaneMotion.hold(wakeUp);
      } else {
        safeSetTimeout(wakeUp, milliseconds);
      }
    });
  },
});
