// The page's frame loop: GLUT's idle and display handlers and its redisplay.
// The browser's animation frame is the program's clock: each one calls the
// idle handler once, while the program has one, then the display, if a
// redisplay was asked for, as a native GLUT loop does when the buffer swap
// waits for the screen. So the disc moves one tick per drawn frame at the
// display's own rate and stands still while the page is hidden (the browser
// then draws no frames): no timer drives the clock. The GL's errors are read
// between frames, where the GPU has caught up (web/gl_errors.js).
mergeInto(LibraryManager.library, {
  $pageFrames__deps: ['$callUserCallback', '$pageWindow', '$pageErrors'],
  $pageFrames: {
    // The program's idle and display handlers; whether an animation frame is
    // asked for, and whether the program asked for a redisplay since the last
    // display.
    idleFunc: 0,
    displayFunc: 0,
    requested: false,
    redisplay: false,

    // Asks the browser for the next animation frame, once.
    request: function() {
      if (pageFrames.requested || !pageWindow.running()) return;
      pageFrames.requested = true;
      requestAnimationFrame(pageFrames.run);
    },

    // One animation frame: a tick, then the display.
    run: function() {
      pageFrames.requested = false;
      if (!pageWindow.running()) return;
      if (pageFrames.idleFunc) {
        callUserCallback(function() {
          {{{ makeDynCall('v', 'pageFrames.idleFunc') }}}();
        });
        // The clock goes on in the next frame.
        if (pageFrames.idleFunc) pageFrames.request();
      }
      pageFrames.display();
    },

    // The display, if a redisplay was asked for.
    display: function() {
      if (!pageFrames.redisplay || !pageFrames.displayFunc || !pageWindow.running()) return;
      pageFrames.redisplay = false;
      var reporting = pageErrors.reporting;
      pageErrors.reporting = false;
      pageErrors.beforeFrame();
      callUserCallback(function() {
        {{{ makeDynCall('v', 'pageFrames.displayFunc') }}}();
      });
      // Paused, with no frame asked for, none may come for a long while: an
      // error this frame made is reported in a frame of its own, unless
      // this one was such a frame.
      pageErrors.afterFrame(!pageFrames.requested && !reporting);
    },
  },

  // Emscripten's own GLUT gives the signatures of these, whatever the
  // release writes them as; none of its code is linked.
  glutIdleFunc__deps: ['$pageFrames'],
  glutIdleFunc: function(func) {
    pageFrames.idleFunc = func;
    if (func) pageFrames.request();
    // The page shows whether the clock runs: the program pauses by taking
    // its idle handler away.
    if (Module['onClockChange']) Module['onClockChange'](func != 0);
  },

  // The clock of a hidden page already stands, the browser drawing no frames
  // for it, so the page reports no window status.
  glutWindowStatusFunc: function(func) {},

  glutDisplayFunc__deps: ['$pageFrames'],
  glutDisplayFunc: function(func) {
    pageFrames.displayFunc = func;
  },

  glutPostRedisplay__deps: ['$pageFrames'],
  glutPostRedisplay: function() {
    pageFrames.redisplay = true;
    pageFrames.request();
  },
});
