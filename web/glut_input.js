// The program's input on the page, in place of Emscripten's GLUT listeners.
// Keys go to Emscripten's own key handlers. The pointer, mouse, pen or finger
// alike, comes from pointer events on the canvas, and the handlers get its
// current position in CSS pixels (Emscripten's hand the motion handler the
// previous one, so every drag lost its last move): a drag turns the disc one
// degree per pixel however many events it takes. A second finger ends the
// drag, since a gesture of two is no drag. The wheel is left to the browser;
// native GLUT hands it to the mouse handler as buttons the program ignores.
mergeInto(LibraryManager.library, {
  $pagePointer__deps: ['$GLUT', '$callUserCallback', '$pageWindow'],
  $pagePointer: {
    // The one pointer the program follows, the DOM buttons it holds, and
    // where it was last reported.
    id: null,
    buttons: 0,
    x: 0,
    y: 0,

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

    // Where the pointer is, in whole CSS pixels from the canvas's top left.
    locate: function(event) {
      var rect = Module['canvas'].getBoundingClientRect();
      pagePointer.x = Math.floor(event.clientX - rect.left);
      pagePointer.y = Math.floor(event.clientY - rect.top);
    },

    onDown: function(event) {
      if (!pageWindow.running()) return;
      event.preventDefault();
      if (pagePointer.id !== null && pagePointer.id != event.pointerId) {
        pagePointer.report(0);
        pagePointer.id = null;
        return;
      }
      Module['canvas'].focus();
      Module['canvas'].setPointerCapture(event.pointerId);
      pagePointer.id = event.pointerId;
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
  glutInit__sig: 'vii',
  glutInit: function(argcp, argv) {
    GLUT.initTime = Date.now();
    function keys(handler) {
      return function(event) {
        if (pageWindow.running()) callUserCallback(function() { handler(event); });
      };
    }
    window.addEventListener('keydown', keys(GLUT.onKeydown), true);
    window.addEventListener('keyup', keys(GLUT.onKeyup), true);
    var canvas = Module['canvas'];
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
