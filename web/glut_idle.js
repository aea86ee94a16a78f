// The program's own glutIdleFunc for the page, in place of Emscripten's. That
// one starts a new chain of 4 ms timers whenever a handler is set while none
// is, even when the last chain's timer is still pending: space pressed twice
// within 4 ms left two chains running, and the clock at twice its pace, until
// the next pause. Here a chain ends only when its timer finds no handler, and
// a new one starts only when none is pending.
mergeInto(LibraryManager.library, {
  glutIdleFunc__proxy: 'sync',
  glutIdleFunc__deps: ['$safeSetTimeout', '$GLUT'],
  glutIdleFunc__sig: 'vi',
  glutIdleFunc: function(func) {
    function callback() {
      if (!GLUT.idleFunc) {
        GLUT.idleTimerPending = false;
        return;
      }
      {{{ makeDynCall('v', 'GLUT.idleFunc') }}}();
      safeSetTimeout(callback, 4);
    }
    if (!GLUT.idleTimerPending) {
      GLUT.idleTimerPending = true;
      safeSetTimeout(callback, 0);
    }
    GLUT.idleFunc = func;
    // The page shows whether the clock runs: the program pauses by taking
    // its idle handler away.
    if (Module['onClockChange']) Module['onClockChange'](func != 0);
  },
});
