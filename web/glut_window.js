// The program's window on the page, and the rest of GLUT's window calls:
// the display mode, the reshape handler, the main loop. The size the
// program asks for is the canvas's box where the page has room (the page's
// style shrinks it to the width there is); the canvas's pixels are the
// screen's, the device pixels its box covers, so lines stay one pixel wide;
// and every change of the box reaches the program as a reshape, as a
// resized or maximised native window does. A failure to get WebGL, and its
// loss later, are told to the page. A lost context draws no more, and this
// program lets go of the page; the browser may give the context back, and the
// page then starts the program afresh.
mergeInto(LibraryManager.library, {
  $pageWindow__deps: ['$callUserCallback', '$pageFrames', 'glutPostRedisplay'],
  $pageWindow: {
    // The display mode asked for and the program's reshape handler.
    displayMode: 0,
    reshapeFunc: 0,
    contextLost: false,
    // What the program follows the device pixel ratio with.
    ratioFunc: 0,

    // Tells the program the device pixel ratio.
    tellRatio: function() {
      if (!pageWindow.ratioFunc) return;
      callUserCallback(function() {
        {{{ makeDynCall('vd', 'pageWindow.ratioFunc') }}}(window.devicePixelRatio || 1);
      });
    },

    // Whether the program still runs and draws: not after Esc, an abort or
    // the loss of the context. Exit, forced as Esc forces it, sets ABORT in
    // every Emscripten release the page is built with.
    running: function() {
      return !(ABORT || pageWindow.contextLost);
    },

    // The device pixels the canvas's box covers, as the browser last told
    // them (devicePixelContentBoxSize), where it tells them.
    devicePixels: null,

    // The canvas's box in device pixels: its edges in device pixels, rounded
    // as the browser snaps them (its CSS size times the ratio, rounded alone,
    // can be a pixel off: 484 rows for 485 at ratio 2.625, and the browser
    // would then resample the picture, blurring every line); or what the
    // browser says, where that agrees. Under DevTools' emulation of a
    // screen's density it says CSS pixels, which would blur it the more.
    deviceSize: function() {
      var rect = Module['canvas'].getBoundingClientRect();
      var ratio = window.devicePixelRatio || 1;
      var snapped = [Math.round(rect.right * ratio) - Math.round(rect.left * ratio),
                     Math.round(rect.bottom * ratio) - Math.round(rect.top * ratio)];
      var told = pageWindow.devicePixels;
      var agrees = told && Math.abs(told[0] - snapped[0]) <= 1 && Math.abs(told[1] - snapped[1]) <= 1;
      return agrees ? told : snapped;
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

    // The program hears of the canvas's pixels as a reshape, and draws them.
    reshape: function() {
      var canvas = Module['canvas'];
      if (pageWindow.reshapeFunc) {{{ makeDynCall('vii', 'pageWindow.reshapeFunc') }}}(canvas.width, canvas.height);
      _glutPostRedisplay();
    },

    // After a change of the box or of the pixel ratio: a reshape for the new
    // pixels, and their frame drawn before the browser shows them (new
    // pixels start black).
    refit: function() {
      if (!pageWindow.running() || !pageWindow.fitPixels()) return;
      callUserCallback(pageWindow.reshape);
      pageFrames.display();
    },

    // Follows the canvas's box, and the pixel ratio (the browser's zoom, or
    // another screen), from now on, as the window system would.
    follow: function() {
      var observer = new ResizeObserver(function(entries) {
        var device = entries[entries.length - 1].devicePixelContentBoxSize;
        if (device) pageWindow.devicePixels = [device[0].inlineSize, device[0].blockSize];
        pageWindow.refit();
      });
      try {
        observer.observe(Module['canvas'], {box: 'device-pixel-content-box'});
      } catch (notSupported) {
        observer.observe(Module['canvas']);
      }
      pageWindow.releases.push(function() { observer.disconnect(); });
      (function watchRatio() {
        matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)').addEventListener('change', function() {
          if (!pageWindow.running()) return;
          pageWindow.refit();
          pageWindow.tellRatio();
          watchRatio();
        }, {once: true});
      })();
    },

    // What lets go of the page when the context is lost.
    releases: [],

    // Ends the drawing for good: the clock stops, no frame is asked for
    // again, and the listeners on the window go. Cancelling the event lets
    // the browser restore the context.
    loseContext: function(event) {
      event.preventDefault();
      pageWindow.contextLost = true;
      pageFrames.idleFunc = 0;
      pageWindow.releases.forEach(function(release) { release(); });
      if (Module['onContextLost']) Module['onContextLost']();
    },
  },

  pageFollowPixelRatio__deps: ['$pageWindow'],
  pageFollowPixelRatio: function(func) {
    pageWindow.ratioFunc = func;
    pageWindow.tellRatio();
  },

  // The page's GL draws wide lines in WebGL 2 alone (web/page_gl.cpp).
  pageWebGL2: function() {
    return typeof WebGL2RenderingContext != 'undefined' && GLctx instanceof WebGL2RenderingContext ? 1 : 0;
  },

  // Emscripten's own GLUT makes every one of its calls depend on all of it:
  // the calls that need nothing say so.
  // The window's place is the page's layout.
  glutInitWindowPosition__deps: [],
  glutInitWindowPosition: function(x, y) {},

  // The box asked for, and the window's first pixels: that size at the
  // screen's ratio, so that the first frame waits for no layout of the page
  // (its text costs a phone tens of milliseconds the first time). Where the
  // box turns out otherwise, the browser says so before it shows the frame.
  glutInitWindowSize__deps: [],
  glutInitWindowSize: function(width, height) {
    var style = document.documentElement.style;
    style.setProperty('--window-width', width + 'px');
    style.setProperty('--window-aspect', width + ' / ' + height);
    var canvas = Module['canvas'], ratio = window.devicePixelRatio || 1;
    canvas.width = Math.max(1, Math.round(width * ratio));
    canvas.height = Math.max(1, Math.round(height * ratio));
  },

  glutInitDisplayMode__deps: ['$pageWindow'],
  glutInitDisplayMode: function(mode) {
    pageWindow.displayMode = mode;
  },

  glutCreateWindow__deps: ['$GL', '$pageWindow'],
  glutCreateWindow: function(name) {
    var canvas = Module['canvas'];
    var mode = pageWindow.displayMode;
    var attributes = function(version) {
      return {
        majorVersion: version,
        antialias: (mode & 0x0080 /*GLUT_MULTISAMPLE*/) != 0,
        depth: (mode & 0x0010 /*GLUT_DEPTH*/) != 0,
        stencil: (mode & 0x0020 /*GLUT_STENCIL*/) != 0,
        alpha: (mode & 0x0008 /*GLUT_ALPHA*/) != 0,
      };
    };
    // WebGL 2 where the browser has it, for its fences (web/gl_errors.js);
    // the layer draws with WebGL 1's calls alone, so WebGL 1 serves as well.
    // With WebGL turned off, WebKit has no WebGL interface at all, and
    // Emscripten's context creation would throw testing against it.
    var context = typeof WebGLRenderingContext == 'undefined' ? 0 :
      GL.createContext(canvas, attributes(2)) || GL.createContext(canvas, attributes(1));
    if (!context) {
      // As a native GLUT that finds no visual: report it and end there.
      if (Module['onNoWebGL']) Module['onNoWebGL']();
      abort('no WebGL context');
    }
    GL.makeContextCurrent(context);
    Module.ctx = GLctx;
    canvas.addEventListener('webglcontextlost', pageWindow.loseContext);
    canvas.addEventListener('webglcontextrestored', function() {
      if (Module['onContextRestored']) Module['onContextRestored']();
    });
    pageWindow.follow();
    return 1;
  },

  glutReshapeFunc__deps: ['$pageWindow'],
  glutReshapeFunc: function(func) {
    pageWindow.reshapeFunc = func;
  },

  // The first reshape and frame, then back to the browser, which calls the
  // handlers from then on. Unlike a native GLUT's, this main loop returns:
  // main then returns too, and the program goes on (the page's quit ends
  // nothing while the program runs). Throwing to unwind the stack, as
  // Emscripten's own loops do, costs a phone milliseconds at the start, and
  // more under DevTools, which takes a stack trace of every throw. The
  // program's setting up is read for errors with the first frame's draws,
  // once the GPU has run it (a new context's first calls keep it busy for a
  // while).
  glutMainLoop__deps: ['$pageWindow', '$pageErrors'],
  glutMainLoop: function() {
    pageWindow.reshape();
    pageErrors.placeFence();
  },

  // The browser shows the canvas when the animation frame ends.
  glutSwapBuffers__deps: [],
  glutSwapBuffers: function() {},
});
