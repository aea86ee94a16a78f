// WebGL's errors for the page's glGetError (web/page_gl.cpp). Reading WebGL's
// error flag makes the page's thread wait until the GPU process has run
// every call before it, and the program reads it at the end of each frame,
// right after the frame's draws: a wait of up to tens of milliseconds a
// frame, which on a phone keeps the page from answering. Here the flag is
// read where the GPU has caught up: once a fence placed after a frame's draws
// (or the program's setting up) has passed (WebGL 2; WebGL 1 has no fences,
// and there the next frame's start stands in for it), looked for at the
// start of each frame, before its draws, or, when no frame follows (paused),
// a moment after the last one, which then asks for a frame to report it.
// glGetError answers with what was read, when the layer has no error of its
// own, so each error still reaches the program's one line, a frame late (or
// more, while the GPU is behind).
mergeInto(LibraryManager.library, {
  $pageErrors__deps: ['$pageWindow', 'glutPostRedisplay'],
  $pageErrors: {
    // The error read and not yet handed to the program; the fence the next
    // read waits for; the timer of a read after the last frame; whether the
    // next frame is drawn to report one.
    read: 0,
    fence: null,
    timer: null,
    reporting: false,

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
      var error = GLctx.getError();
      if (!pageErrors.read && error != 0x9242 /*CONTEXT_LOST_WEBGL*/) pageErrors.read = error;
      if (pageErrors.fence) GLctx.deleteSync(pageErrors.fence);
      pageErrors.fence = null;
      return true;
    },

    // At the start of a frame, before its draws: the last frames' errors.
    beforeFrame: function() {
      clearTimeout(pageErrors.timer);
      pageErrors.timer = null;
      pageErrors.collect();
    },

    // After a frame's draws, or the setting up: the fence the next read
    // waits for, unless one placed earlier has not passed yet.
    afterFrame: function() {
      if (!pageErrors.fence && GLctx.fenceSync) {
        pageErrors.fence = GLctx.fenceSync(0x9117 /*SYNC_GPU_COMMANDS_COMPLETE*/, 0);
      }
    },

    // After the last frame for now: read a moment later, once the GPU has
    // caught up, and report what was found in a frame of its own. That
    // frame's own errors wait for the next, so an error in every frame draws
    // no frames of its own.
    readLater: function() {
      pageErrors.timer = setTimeout(function() {
        pageErrors.timer = null;
        if (!pageWindow.running()) return;
        if (!pageErrors.collect()) return pageErrors.readLater();
        if (!pageErrors.read) return;
        pageErrors.reporting = true;
        _glutPostRedisplay();
      }, 100);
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
