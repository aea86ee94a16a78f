// WebGL's errors for the page's glGetError (web/page_gl.cpp). Reading WebGL's
// error flag makes the page's thread wait until the GPU process has
// run every call before it, and the program reads it at the end of each
// frame, right after the frame's draws: a wait of up to tens of milliseconds
// a frame. Here the flag is read where the GPU has caught up: at the start of
// the next frame, before its draws, or, when no frame follows (paused), a
// moment after the last one, which then asks for a frame to report it.
// glGetError answers with what was read, when the layer has no error of its
// own, so each error still reaches the program's one line, a frame late.
mergeInto(LibraryManager.library, {
  $pageErrors__deps: ['$pageWindow', 'glutPostRedisplay'],
  $pageErrors: {
    // The error read and not yet handed to the program; the timer of a read
    // after the last frame; whether the next frame is drawn to report one.
    read: 0,
    timer: null,
    reporting: false,

    // Reads the flag, unless an error already waits: GL keeps the first
    // until it is asked for. A lost context is the page's to tell, not an
    // error of the program's drawing.
    collect: function() {
      var error = GLctx.getError();
      if (!pageErrors.read && error != 0x9242 /*CONTEXT_LOST_WEBGL*/) pageErrors.read = error;
    },

    // At the start of a frame, before its draws: the last frame's errors.
    beforeFrame: function() {
      clearTimeout(pageErrors.timer);
      pageErrors.timer = null;
      pageErrors.collect();
    },

    // After the last frame for now: read a moment later, and report what
    // was found in a frame of its own. That frame's own errors wait for the
    // next, so an error in every frame draws no frames of its own.
    readLater: function() {
      pageErrors.timer = setTimeout(function() {
        pageErrors.timer = null;
        if (!pageWindow.running()) return;
        pageErrors.collect();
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
