// WebGL's errors for the page's glGetError (web/page_gl.cpp). Reading WebGL's
// error flag makes the page's thread wait until the GPU process has run
// every call before it and whatever it does besides, which at a frame's
// start and end is drawing the screen: a wait of milliseconds a frame. Here
// the flag is read between frames, midway from one frame's start to the
// next's, once a fence placed after the frame's draws (or the program's
// setting up, read with the first frame's) has passed (WebGL 2; WebGL 1 has
// no fences and reads there regardless), and a quarter of a second at least
// after the read before: even between frames the wait is a third of a
// slowed phone's frame, for errors that hardly ever come. glGetError answers
// with what was read, when the layer has no error of its own, so each error
// still reaches the program's one line, in the frame after the read (or
// later, while the GPU is behind); when no frame follows (paused), the read
// asks for a frame to report it.
mergeInto(LibraryManager.library, {
  $pageErrors__deps: ['$pageWindow', 'glutPostRedisplay'],
  $pageErrors: {
    // The error read and not yet handed to the program; the fence the next
    // read waits for; the timer of the next read, and whether it tries again
    // after a fence had not passed; whether that read asks for a frame to
    // report what it finds; whether the next frame is drawn to report one;
    // when the last frame started, and the time between the last two; when
    // the flag was last read, and the least time from one read to the next.
    read: 0,
    fence: null,
    timer: null,
    retrying: false,
    reportWhenRead: false,
    reporting: false,
    frameStart: 0,
    interval: 1000 / 60,
    lastRead: -Infinity,
    spacing: 250,

    // Whether the GPU has run every call up to the last frame's draws.
    caughtUp: function() {
      var fence = pageErrors.fence;
      return !fence || GLctx.getSyncParameter(fence, 0x9114 /*SYNC_STATUS*/) == 0x9119 /*SIGNALED*/;
    },

    // Reads the flag once the GPU has caught up, unless an error already
    // waits: GL keeps the first until it is asked for. A lost context is the
    // page's to tell, not an error of the program's drawing. Says whether
    // the GPU had caught up.
    collect: function() {
      if (!pageErrors.caughtUp()) return false;
      pageErrors.lastRead = performance.now();
      var error = GLctx.getError();
      if (!pageErrors.read && error != 0x9242 /*CONTEXT_LOST_WEBGL*/) pageErrors.read = error;
      if (pageErrors.fence) GLctx.deleteSync(pageErrors.fence);
      pageErrors.fence = null;
      return true;
    },

    // At the start of a frame: the time between frames, a paused page's
    // long gaps left out.
    beforeFrame: function() {
      var now = performance.now();
      if (pageErrors.frameStart) pageErrors.interval = Math.min(now - pageErrors.frameStart, 1000 / 30);
      pageErrors.frameStart = now;
    },

    // After the setting up or a frame's draws: the fence the next read
    // waits for, unless one placed earlier has not passed yet.
    placeFence: function() {
      if (!pageErrors.fence && GLctx.fenceSync) {
        pageErrors.fence = GLctx.fenceSync(0x9117 /*SYNC_GPU_COMMANDS_COMPLETE*/, 0);
      }
    },

    // After a frame's draws, where the next read is due before the next
    // frame, or no frame follows: the fence, and the read itself, midway to
    // the next frame or once the spacing since the last read is over,
    // whichever is later, unless one is due before then. With
    // reportWhenRead, as when no frame follows, an error that read finds is
    // reported in a frame of its own.
    afterFrame: function(reportWhenRead) {
      pageErrors.reportWhenRead = reportWhenRead;
      if (pageErrors.retrying) {
        clearTimeout(pageErrors.timer);
        pageErrors.timer = null;
      }
      var midway = pageErrors.frameStart + pageErrors.interval / 2;
      var due = Math.max(midway, pageErrors.lastRead + pageErrors.spacing);
      if (due > pageErrors.frameStart + pageErrors.interval && !reportWhenRead) return;
      pageErrors.placeFence();
      pageErrors.readIn(Math.max(due - performance.now(), 0), false);
    },

    // The read, DELAY milliseconds on, unless one is due already; while the
    // GPU is behind, tried again a tenth of a second later (or midway after
    // the next frame, if that comes first).
    readIn: function(delay, retrying) {
      if (pageErrors.timer !== null) return;
      pageErrors.retrying = retrying;
      pageErrors.timer = setTimeout(function() {
        pageErrors.timer = null;
        if (!pageWindow.running()) return;
        if (!pageErrors.collect()) return pageErrors.readIn(100, true);
        if (!pageErrors.read || !pageErrors.reportWhenRead) return;
        pageErrors.reporting = true;
        _glutPostRedisplay();
      }, delay);
    },
  },

  // The layer's glGetError (web/page_gl.cpp) asks for WebGL's error when it
  // has none of its own: what was read, or what Emscripten's bindings found.
  pageWebGLError__deps: ['$GL', '$pageErrors'],
  pageWebGLError: function() {
    var error = pageErrors.read || GL.lastError;
    pageErrors.read = 0;
    GL.lastError = 0;
    return error;
  },
});
