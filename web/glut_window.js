// The program's window on the page, in place of Emscripten's. The size the
// program asks for is the canvas's box where the page has room (the page's
// style shrinks it to the width there is); the canvas's pixels are the
// screen's, its box times the device pixel ratio, so lines stay one pixel
// wide; and every change of the box reaches the program as a reshape, as a
// resized or maximised native window does. A failure to get WebGL, and its
// loss later, are told to the page, and a lost context draws no more.
mergeInto(LibraryManager.library, {
  $pageWindow__deps: ['$GLUT', '$callUserCallback', 'glutPostRedisplay'],
  $pageWindow: {
    contextLost: false,

    // Whether the program still runs and draws: not after Esc, an abort or
    // the loss of the context.
    running: function() {
      return !(ABORT || runtimeExited || pageWindow.contextLost);
    },

    // The canvas's box in device pixels: its CSS size times the device pixel
    // ratio.
    deviceSize: function() {
      var rect = Module['canvas'].getBoundingClientRect();
      var ratio = window.devicePixelRatio || 1;
      return [Math.round(rect.width * ratio), Math.round(rect.height * ratio)];
    },

    // Gives the canvas as many pixels as its box covers, at least one each
    // way; returns whether that changed them.
    fitPixels: function() {
      var canvas = Module['canvas'];
      var size = pageWindow.deviceSize();
      var width = Math.max(1, size[0]), height = Math.max(1, size[1]);
      if (canvas.width == width && canvas.height == height) return false;
      canvas.width = width;
      canvas.height = height;
      return true;
    },

    // After a change of the box or of the pixel ratio: the program hears of
    // new pixels as a reshape and draws them.
    refit: function() {
      if (!pageWindow.running() || !pageWindow.fitPixels()) return;
      var canvas = Module['canvas'];
      callUserCallback(function() {
        if (GLUT.reshapeFunc) {{{ makeDynCall('vii', 'GLUT.reshapeFunc') }}}(canvas.width, canvas.height);
      });
      _glutPostRedisplay();
    },

    // Follows the canvas's box, and the pixel ratio (the browser's zoom, or
    // another screen), from now on, as the window system would.
    follow: function() {
      new ResizeObserver(pageWindow.refit).observe(Module['canvas']);
      (function watchRatio() {
        matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)').addEventListener('change', function() {
          pageWindow.refit();
          watchRatio();
        }, {once: true});
      })();
    },

    // Ends the drawing for good: the idle chain stops at its next timer and
    // no frame is asked for again.
    loseContext: function() {
      pageWindow.contextLost = true;
      GLUT.idleFunc = null;
      if (Module['onContextLost']) Module['onContextLost']();
    },
  },

  glutInitWindowSize__proxy: 'sync',
  glutInitWindowSize__deps: ['$GLUT'],
  glutInitWindowSize__sig: 'vii',
  glutInitWindowSize: function(width, height) {
    GLUT.initWindowWidth = width;
    GLUT.initWindowHeight = height;
    var style = Module['canvas'].style;
    style.setProperty('--window-width', width + 'px');
    style.setProperty('--window-aspect', width + ' / ' + height);
  },

  glutCreateWindow__proxy: 'sync',
  glutCreateWindow__deps: ['$Browser', '$GLUT', '$pageWindow'],
  glutCreateWindow__sig: 'ii',
  glutCreateWindow: function(name) {
    var canvas = Module['canvas'];
    pageWindow.fitPixels();
    var mode = GLUT.initDisplayMode;
    // With WebGL turned off, WebKit has no WebGL interface at all, and
    // Emscripten's context creation would throw testing against it.
    Module.ctx = typeof WebGLRenderingContext == 'undefined' ? null : Browser.createContext(canvas, true, true, {
      antialias: (mode & 0x0080 /*GLUT_MULTISAMPLE*/) != 0,
      depth: (mode & 0x0010 /*GLUT_DEPTH*/) != 0,
      stencil: (mode & 0x0020 /*GLUT_STENCIL*/) != 0,
      alpha: (mode & 0x0008 /*GLUT_ALPHA*/) != 0,
    });
    if (!Module.ctx) {
      // As a native GLUT that finds no visual: report it and end there.
      if (Module['onNoWebGL']) Module['onNoWebGL']();
      abort('no WebGL context');
    }
    canvas.addEventListener('webglcontextlost', pageWindow.loseContext);
    pageWindow.follow();
    return 1;
  },

  glutPostRedisplay__proxy: 'sync',
  glutPostRedisplay__deps: ['$Browser', '$GLUT', '$pageWindow'],
  glutPostRedisplay__sig: 'v',
  glutPostRedisplay: function() {
    if (!GLUT.displayFunc || GLUT.requestedAnimationFrame || pageWindow.contextLost) return;
    GLUT.requestedAnimationFrame = true;
    Browser.requestAnimationFrame(function() {
      GLUT.requestedAnimationFrame = false;
      if (pageWindow.contextLost) return;
      Browser.mainLoop.runIter(function() {
        {{{ makeDynCall('v', 'GLUT.displayFunc') }}}();
      });
    });
  },
});
