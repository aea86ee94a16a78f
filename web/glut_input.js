// The program's input on the page, in place of Emscripten's GLUT listeners.
// Keys go to Emscripten's own key handlers. The pointer, mouse, pen or finger
// alike, comes from pointer events on the canvas, and the handlers get its
// current position in CSS pixels (Emscripten's hand the motion handler the
// previous one, so every drag lost its last move): a drag turns the disc one
// degree per pixel however many events it takes. A drag belongs to the first
// finger alone: once a second lands, nothing turns until every finger is up,
// since a gesture of two is no drag. A canvas that moves under a held pointer
// (the page scrolled, resized or turned) does not turn the disc. The wheel is
// left to the browser; native GLUT hands it to the mouse handler as buttons
// the program ignores.
mergeInto(LibraryManager.library, {
  $pagePointer__deps: ['$GLUT', '$callUserCallback', '$pageWindow'],
  $pagePointer: {
    // The one pointer the program follows, the DOM buttons it holds, where
    // it was last reported, and where the canvas's top left was in the
    // viewport when its drag began.
    id: null,
    buttons: 0,
    x: 0,
    y: 0,
    originX: 0,
    originY: 0,
    // Every pointer down on the canvas (a Set, made in glutInit), and whether
    // a second one has ended the drag until all are up.
    down: null,
    blocked: false,

    // The GLUT button of each DOM button bit: left, right, middle.
    glutButtons: [[1, 0 /*GLUT_LEFT_BUTTON*/], [2, 2 /*GLUT_RIGHT_BUTTON*/], [4, 1 /*GLUT_MIDDLE_BUTTON*/]],

    // Hands GLUT's mouse handler every button that went down or up.
    report: function(buttons) {
      pagePointer.glutButtons.forEach(function(pair) {
        var bit = pair[0], was = (pagePointer.buttons & bit) != 0, now = (buttons & bit) != 0;
        if (was == now) return;
        pagePointer.buttons ^= bit;
        callUserCallback(function() {
          if (GLUT.mouseFunc) {
            {{{ makeDynCall('viiii', 'GLUT.mouseFunc') }}}(pair[1], now ? 0 /*GLUT_DOWN*/ : 1 /*GLUT_UP*/,
                                                         pagePointer.x, pagePointer.y);
          }
        });
      });
    },

    // Where the pointer is, in whole CSS pixels from where the canvas's top
    // left was when the drag began: only the pointer's own moves count, not
    // the canvas's under it.
    locate: function(event) {
      pagePointer.x = Math.floor(event.clientX - pagePointer.originX);
      pagePointer.y = Math.floor(event.clientY - pagePointer.originY);
    },

    // Lets go of the drag, as a release of every button.
    end: function() {
      pagePointer.report(0);
      pagePointer.id = null;
    },

    onDown: function(event) {
      if (!pageWindow.running()) return;
      event.preventDefault();
      Module['canvas'].setPointerCapture(event.pointerId);
      pagePointer.down.add(event.pointerId);
      if (pagePointer.down.size > 1) {
        if (pagePointer.id !== null) pagePointer.end();
        pagePointer.blocked = true;
      }
      if (pagePointer.blocked || pagePointer.id !== null) return;
      Module['canvas'].focus();
      pagePointer.id = event.pointerId;
      var box = Module['canvas'].getBoundingClientRect();
      pagePointer.originX = box.left;
      pagePointer.originY = box.top;
      pagePointer.locate(event);
      pagePointer.report(event.buttons);
    },

    onMove: function(event) {
      if (!pageWindow.running() || event.pointerId !== pagePointer.id) return;
      var x = pagePointer.x, y = pagePointer.y;
      pagePointer.locate(event);
      pagePointer.report(event.buttons);
      if (pagePointer.buttons == 0 || (pagePointer.x == x && pagePointer.y == y)) return;
      callUserCallback(function() {
        if (GLUT.motionFunc) {
          {{{ makeDynCall('vii', 'GLUT.motionFunc') }}}(pagePointer.x, pagePointer.y);
        }
      });
    },

    onUp: function(event) {
      pagePointer.down.delete(event.pointerId);
      if (pagePointer.down.size == 0) pagePointer.blocked = false;
      if (event.pointerId !== pagePointer.id) return;
      if (pageWindow.running()) {
        pagePointer.locate(event);
        pagePointer.report(event.type == 'pointerup' ? event.buttons : 0);
      }
      if (pagePointer.buttons == 0) pagePointer.id = null;
    },
  },

  glutInit__proxy: 'sync',
  glutInit__deps: ['$GLUT', '$pagePointer', '$callUserCallback', '$pageWindow'],
  glutInit: function(argcp, argv) {
    GLUT.initTime = Date.now();
    function keys(handler) {
      return function(event) {
        if (pageWindow.running()) callUserCallback(function() { handler(event); });
      };
    }
    var onKeydown = keys(GLUT.onKeydown), onKeyup = keys(GLUT.onKeyup);
    window.addEventListener('keydown', onKeydown, true);
    window.addEventListener('keyup', onKeyup, true);
    pageWindow.releases.push(function() {
      window.removeEventListener('keydown', onKeydown, true);
      window.removeEventListener('keyup', onKeyup, true);
    });
    var canvas = Module['canvas'];
    pagePointer.down = new Set();
    canvas.addEventListener('pointerdown', pagePointer.onDown);
    canvas.addEventListener('pointermove', pagePointer.onMove);
    canvas.addEventListener('pointerup', pagePointer.onUp);
    canvas.addEventListener('pointercancel', pagePointer.onUp);
    canvas.addEventListener('lostpointercapture', pagePointer.onUp);
    // A key the page's own controls stand for, as if typed on the keyboard.
    Module['pressKey'] = keys(function(keyCode) {
      GLUT.onKeydown({keyCode: keyCode, preventDefault: function() {}});
    });
  },
});
