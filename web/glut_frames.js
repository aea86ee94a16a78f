// The page's frame loop, in place of Emscripten's GLUT idle timer and
// redisplay. The browser's animation frame is the program's clock: each one
// calls the idle handler once, while the program has one, then the display,
// if a redisplay was asked for, as a native GLUT loop does when the buffer
// swap waits for the screen. So the disc moves one tick per drawn frame at the
// display's own rate, stands still while the page is hidden (the browser then
// draws no frames), and no timer wakes the page between frames. The GL's
// errors are read around each frame where the GPU has caught up
// (web/gl_errors.js).
mergeInto(LibraryManager.library, {
  $pageFrames__deps: ['$GLUT', '$callUserCallback', '$pageWindow', '$pageErrors'],
  $pageFrames: {
    // Whether an animation frame is asked for, and whether the program asked
    // for a redisplay since the last display.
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
      if (GLUT.idleFunc) {
        callUserCallback(function() {
          {{{ makeDynCall('v', 'GLUT.idleFunc') }}}();
        });
        // The clock goes on in the next frame.
        if (GLUT.idleFunc) pageFrames.request();
      }
      if (!pageFrames.redisplay || !GLUT.displayFunc || !pageWindow.running()) return;
      pageFrames.redisplay = false;
      var reporting = pageErrors.reporting;
      pageErrors.reporting = false;
      pageErrors.beforeFrame();
      callUserCallback(function() {
        {{{ makeDynCall('v', 'GLUT.displayFunc') }}}();
      });
      // Paused, with no frame asked for: none may come for a long while.
      if (!pageFrames.requested && !reporting && pageWindow.running()) pageErrors.readLater();
    },
  },

  // The library's own signatures stand for these, whatever the Emscripten
  // release writes them as.
  glutIdleFunc__proxy: 'sync',
  glutIdleFunc__deps: ['$GLUT', '$pageFrames'],
  glutIdleFunc: function(func) {
    GLUT.idleFunc = func;
    if (func) pageFrames.request();
    // The page shows whether the clock runs: the program pauses by taking
    // its idle handler away.
    if (Module['onClockChange']) Module['onClockChange'](func != 0);
  },

  glutPostRedisplay__proxy: 'sync',
  glutPostRedisplay__deps: ['$pageFrames'],
  glutPostRedisplay: function() {
    pageFrames.redisplay = true;
    pageFrames.request();
  },
});
