// Scripts the test puts into the page ahead of its own, the same in every
// engine (WebDriver classic has no way to run a script before a page's own,
// so the test's server, or the copy opened from disk, carries them).

// Counts frames (clears of the WebGL canvas) and timer callbacks from the
// page's first script on. While window.__capture is set, it also keeps what
// the frame being drawn hands WebGL: every vertex uploaded (x, y, z) and
// every matrix. While window.__starts is an array, it gets each frame's time
// and the x, y of every 1,024th vertex, places of stars from which the test
// reads the frame's tick. Keeps what the page says to the console, for
// engines whose driver cannot read it. Notes in window.__vectorModule whether
// the page instantiated its vector module (the one given a stack of its own).
export const COUNTERS = `
window.__vectorModule = false;
{
  const Instance = WebAssembly.Instance;
  WebAssembly.Instance = function (module, imports) {
    if (imports && imports.env && '__stack_pointer' in imports.env) window.__vectorModule = true;
    return new Instance(module, imports);
  };
  WebAssembly.Instance.prototype = Instance.prototype;
}
window.__frames = 0;
window.__timers = 0;
window.__capture = false;
window.__starts = null;
window.__frame = {vertices: [], count: 0, matrices: [], start: 0, end: 0};
window.__console = [];
for (const level of ['log', 'info', 'warn', 'error']) {
  const before = console[level];
  console[level] = function (...values) {
    window.__console.push(values.join(' '));
    return before.apply(this, values);
  };
}
window.addEventListener('error', (event) => window.__console.push('uncaught: ' + event.message));
window.addEventListener('unhandledrejection', (event) => window.__console.push('unhandled: ' + event.reason));
// Reads of the GL's error flag, and those that came after a draw in the same
// task, in an animation frame (where the GPU draws the screen), or, in
// WebGL 2, before any fence or while the last one placed had not passed:
// each makes the page's thread wait for the GPU to run what came before.
// The fences placed and deleted, and the most alive at once. While
// window.__gpuBehind is set, every fence answers that it has not passed, as
// from a GPU frames behind.
window.__errorReads = 0;
window.__errorReadsAfterDraws = 0;
window.__errorReadsInFrames = 0;
window.__errorReadsBeforeFence = 0;
window.__fences = 0;
window.__fencesDeleted = 0;
window.__mostFencesAlive = 0;
window.__gpuBehind = false;
let lastFence = null;
let drawnThisTask = false;
let inAnimationFrame = false;
// The elements of DATA a WebGL 2 call names by OFFSET and LENGTH (none: all
// of it; a length of 0: up to its end), as a view of their own.
const stretchOf = (data, offset = 0, length = 0) =>
  data.subarray(offset, length ? offset + length : data.length);
const matricesOf = new WeakMap();
const programIn = new WeakMap();
const locationsOf = new WeakMap();
const originalOf = new WeakMap();
// Floats a vertex in what the page's GL last uploaded: 2 (x, y, and WebGL
// fills in z as 0) or 3.
const uploadedComponents = new WeakMap();
// While window.__segment holds two ends (x, y, z each, as six numbers),
// each draw draws that one segment instead, as the page's GL draws a line at
// its width (two triangles from two texels, wider than WebGL's lines): the
// modelview matrix identity for it, and the projection
// window.__segmentProjection (column-major), or identity, so that the ends
// are in clip coordinates. It is uploaded as the page's vertices are: where
// they leave z out, its z must be 0.
window.__segment = null;
window.__segmentProjection = null;
const IDENTITY = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];
const drawSegment = (context, draw, args) => {
  const original = originalOf.get(Object.getPrototypeOf(context));
  const program = programIn.get(context);
  const locations = locationsOf.get(program);
  original.uniformMatrix4fv.call(context, locations.get('projection'), false,
                                 window.__segmentProjection || IDENTITY);
  original.uniformMatrix4fv.call(context, locations.get('modelview'), false, IDENTITY);
  const pairs = uploadedComponents.get(context) == 2;
  const [xa, ya, za, xb, yb, zb] = window.__segment;
  const ends = new Float32Array(pairs ? [xa, ya, xb, yb] : [xa, ya, za, xb, yb, zb]);
  const wide = args[0] == context.TRIANGLES;
  if (wide) {
    original.texSubImage2D.call(context, context.TEXTURE_2D, 0, 0, 0, 2, 1, pairs ? context.RG : context.RGB,
                                context.FLOAT, ends);
  } else {
    original.bufferData.call(context, context.ARRAY_BUFFER, ends, context.STREAM_DRAW);
  }
  const result = draw.apply(context, [args[0], 0, wide ? 6 : 2]);
  for (const [location, matrix] of matricesOf.get(program) || []) {
    original.uniformMatrix4fv.call(context, location, false, matrix);
  }
  return result;
};
// While window.__readBack is set, each draw is followed by a read of the
// drawing buffer, every device pixel of it (a screenshot may come at fewer):
// window.__drawn gets its mean brightness and, while a segment is drawn, the
// pixels lit, as "x,y" from the bottom left.
window.__readBack = false;
window.__drawn = null;
const readBack = (context) => {
  const width = context.drawingBufferWidth, height = context.drawingBufferHeight;
  const pixels = new Uint8Array(4 * width * height);
  context.readPixels(0, 0, width, height, context.RGBA, context.UNSIGNED_BYTE, pixels);
  let sum = 0;
  const lit = [];
  for (let i = 0; i < width * height; i++) {
    sum += pixels[4 * i];
    if (window.__segment && pixels[4 * i] > 127) lit.push(i % width + ',' + Math.floor(i / width));
  }
  window.__drawn = {brightness: sum / (255 * width * height), lit};
};
// DRAW, a WebGL call that draws, made to note that the task drew and what
// the frame's matrices are.
const drawHook = (draw) => function (...args) {
  if (!drawnThisTask) {
    drawnThisTask = true;
    queueMicrotask(() => { drawnThisTask = false; });
  }
  const result = window.__segment ? drawSegment(this, draw, args) : draw.apply(this, args);
  if (window.__readBack) readBack(this);
  window.__frame.matrices = [...(matricesOf.get(programIn.get(this)) || new Map()).values()];
  window.__frame.end = performance.now();
  return result;
};
// A frame's vertices as the page uploads them, in one or more stretches, of
// COMPONENTS floats a vertex: as x, y, z, a missing z 0 as WebGL reads it.
const captureVertices = (context, uploaded, components) => {
  uploadedComponents.set(context, components);
  let floats = uploaded;
  if (components == 2) {
    floats = new Float32Array(uploaded.length / 2 * 3);
    for (let i = 0, j = 0; i < uploaded.length; i += 2, j += 3) {
      floats[j] = uploaded[i];
      floats[j + 1] = uploaded[i + 1];
    }
  }
  if (window.__starts) {
    if (window.__frame.count == 0) window.__starts.push([window.__frame.start, []]);
    const places = window.__starts.at(-1)[1];
    for (let i = 3 * ((1024 - window.__frame.count % 1024) % 1024); i < floats.length; i += 3 * 1024) {
      places.push(floats[i], floats[i + 1]);
    }
  }
  window.__frame.count += floats.length / 3;
  if (window.__capture) window.__frame.vertices.push(floats.slice());
};
// Animation frames that began while the canvas had pixels no frame had
// drawn (each new size starts them black), so that the browser had shown
// them so, in window.__shownUndrawn; the first animation frame, which
// draws the page's first frame, excepted.
window.__shownUndrawn = 0;
{
  let undrawn = false, frameTime = null;
  for (const side of ['width', 'height']) {
    const {get, set} = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, side);
    Object.defineProperty(HTMLCanvasElement.prototype, side, {
      get, set(value) { undrawn = true; set.call(this, value); }, configurable: true,
    });
  }
  window.__drewPixels = () => { undrawn = false; };
  const request = window.requestAnimationFrame;
  window.requestAnimationFrame = (callback) => request.call(window, (now) => {
    if (now !== frameTime) {
      if (frameTime !== null && undrawn) window.__shownUndrawn++;
      frameTime = now;
    }
    return callback(now);
  });
}
// Set to have the next frame make a GL error of its own (an invalid enum).
window.__provokeError = false;
// Without WebGL, WebKit has no WebGL interfaces to count on.
for (const type of [self.WebGLRenderingContext, self.WebGL2RenderingContext].filter(Boolean)) {
  const clear = type.prototype.clear;
  type.prototype.clear = function (mask) {
    window.__frames++;
    window.__drewPixels();
    window.__frame = {vertices: [], count: 0, matrices: [], start: performance.now(), end: 0};
    if (window.__provokeError) {
      window.__provokeError = false;
      this.enable(0x1234);
    }
    return clear.call(this, mask);
  };
  const getError = type.prototype.getError;
  type.prototype.getError = function () {
    window.__errorReads++;
    if (drawnThisTask) window.__errorReadsAfterDraws++;
    if (inAnimationFrame) window.__errorReadsInFrames++;
    if (this.fenceSync && (!lastFence || this.isSync(lastFence) &&
                           this.getSyncParameter(lastFence, this.SYNC_STATUS) != this.SIGNALED)) {
      window.__errorReadsBeforeFence++;
    }
    return getError.call(this);
  };
  if (type.prototype.fenceSync) {
    const fenceSync = type.prototype.fenceSync;
    type.prototype.fenceSync = function () {
      window.__fences++;
      window.__mostFencesAlive = Math.max(window.__mostFencesAlive, window.__fences - window.__fencesDeleted);
      lastFence = fenceSync.apply(this, arguments);
      return lastFence;
    };
    const deleteSync = type.prototype.deleteSync;
    type.prototype.deleteSync = function (sync) {
      if (sync) window.__fencesDeleted++;
      return deleteSync.call(this, sync);
    };
    const getSyncParameter = type.prototype.getSyncParameter;
    type.prototype.getSyncParameter = function (sync, name) {
      if (window.__gpuBehind && name == this.SYNC_STATUS) return this.UNSIGNALED;
      return getSyncParameter.call(this, sync, name);
    };
  }
  // The page's GL uploads a pair's vertices, x, y singles each, and z where
  // it is not 0, in one bufferData for streaming, after the position's size
  // where it changed, or, for lines wider than WebGL's, into a texture of RG
  // or RGB singles, whole rows and then the rest: in WebGL 2 a stretch of the
  // module's memory, given by its offset and length.
  const positionSize = new WeakMap();
  const vertexAttribPointer = type.prototype.vertexAttribPointer;
  type.prototype.vertexAttribPointer = function (index, size) {
    positionSize.set(this, size);
    return vertexAttribPointer.apply(this, arguments);
  };
  const bufferData = type.prototype.bufferData;
  type.prototype.bufferData = function (target, data, usage, offset, length) {
    if (target === this.ARRAY_BUFFER && usage === this.STREAM_DRAW && ArrayBuffer.isView(data)) {
      const bytes = stretchOf(data, offset, length);
      captureVertices(this, new Float32Array(bytes.buffer, bytes.byteOffset, bytes.byteLength / 4),
                      positionSize.get(this));
    }
    return bufferData.apply(this, arguments);
  };
  const texSubImage2D = type.prototype.texSubImage2D;
  type.prototype.texSubImage2D = function (target, level, x, y, width, height, format, pixelType, data, offset) {
    const components = {[this.RG]: 2, [this.RGB]: 3}[format];
    if (components && pixelType === this.FLOAT && data instanceof Float32Array) {
      captureVertices(this, stretchOf(data, offset, components * width * height), components);
    }
    return texSubImage2D.apply(this, arguments);
  };
  // A matrix stays with its program's uniform until it is set again: a
  // frame's matrices are those the program in use holds when it draws.
  const useProgram = type.prototype.useProgram;
  type.prototype.useProgram = function (program) {
    programIn.set(this, program);
    return useProgram.call(this, program);
  };
  const getUniformLocation = type.prototype.getUniformLocation;
  type.prototype.getUniformLocation = function (program, name) {
    const location = getUniformLocation.call(this, program, name);
    if (!locationsOf.has(program)) locationsOf.set(program, new Map());
    locationsOf.get(program).set(name, location);
    return location;
  };
  const uniformMatrix4fv = type.prototype.uniformMatrix4fv;
  originalOf.set(type.prototype, {bufferData, texSubImage2D, uniformMatrix4fv});
  type.prototype.uniformMatrix4fv = function (location, transpose, value, offset, length) {
    const program = programIn.get(this);
    if (!matricesOf.has(program)) matricesOf.set(program, new Map());
    matricesOf.get(program).set(location, Array.from(stretchOf(value, offset, length)));
    return uniformMatrix4fv.apply(this, arguments);
  };
  for (const name of ['drawArrays', 'drawElements']) {
    type.prototype[name] = drawHook(type.prototype[name]);
  }
}
// Timer callbacks run (a timer that drove the clock would wake the page
// between frames), and the milliseconds the page's thread spent in timer and
// animation-frame callbacks.
window.__busy = 0;
const timed = (callback) => function () {
  const started = performance.now();
  try {
    return callback.apply(this, arguments);
  } finally {
    window.__busy += performance.now() - started;
  }
};
const setTimeoutBefore = window.setTimeout;
window.setTimeout = function (callback, delay, ...rest) {
  return setTimeoutBefore(timed(function () {
    window.__timers++;
    return callback.apply(this, arguments);
  }), delay, ...rest);
};
const requestAnimationFrameBefore = window.requestAnimationFrame;
window.requestAnimationFrame = (callback) => requestAnimationFrameBefore.call(window, timed(function () {
  inAnimationFrame = true;
  try {
    return callback.apply(this, arguments);
  } finally {
    inAnimationFrame = false;
  }
}));
// A key as the browser delivers it, with MODIFIERS ({ctrlKey: true}, say);
// returns whether something cancelled it.
// Not every engine takes keyCode from an event's init, so it is set after.
window.__press = function (keyCode, times, modifiers) {
  let cancelled = false;
  for (let i = 0; i < (times || 1); i++) {
    const event = new KeyboardEvent('keydown', {bubbles: true, cancelable: true, ...modifiers});
    Object.defineProperty(event, 'keyCode', {value: keyCode});
    document.getElementById('canvas').dispatchEvent(event);
    cancelled = cancelled || event.defaultPrevented;
  }
  return cancelled;
};
`;

// Pauses the program before its first idle call, so every frame is at tick 0:
// space, pressed right after main has run, is seen before the first animation
// frame.
export const PAUSE_AT_START = `
window.__capture = true;
let pageModule;
Object.defineProperty(window, 'Module', {
  configurable: true,
  get() { return pageModule; },
  set(value) {
    // Once, however often the page sets it.
    if (value && !value.__pausedAtStart) {
      value.__pausedAtStart = true;
      value.postRun = [].concat(value.postRun || [], [() => window.__press(32)]);
    }
    pageModule = value;
  },
});
`;

// Reads back every frame from its first on (see window.__readBack).
export const READ_BACK = `
window.__readBack = true;
`;

// Refuses the page WebGL 2, as a browser with WebGL 1 alone would.
export const WEBGL_1_ONLY = `
const getContext = HTMLCanvasElement.prototype.getContext;
HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
  return type == 'webgl2' ? null : getContext.call(this, type, ...rest);
};
`;

// An engine without WebAssembly SIMD, as engines before 2021 and some since:
// a module with 128-bit values in its types or its functions' locals fails
// to validate and to compile; every other module is as before.
export const NO_WASM_SIMD = `
{
  const usesSimd = (source) => {
    const bytes = ArrayBuffer.isView(source) ? new Uint8Array(source.buffer, source.byteOffset, source.byteLength)
                                             : new Uint8Array(source);
    const V128 = 0x7b;
    let at = 8;
    const number = () => {
      let value = 0, shift = 0, byte;
      do {
        byte = bytes[at++];
        value += (byte & 0x7f) * 2 ** shift;
        shift += 7;
      } while (byte & 0x80);
      return value;
    };
    while (at < bytes.length) {
      const section = bytes[at++];
      const end = number() + at;
      if (section == 1) {
        for (let types = number(); types--;) {
          at++;
          for (let lists = 2; lists--;) {
            for (let values = number(); values--;) if (bytes[at++] == V128) return true;
          }
        }
      } else if (section == 10) {
        for (let bodies = number(); bodies--;) {
          const body = number() + at;
          for (let locals = number(); locals--;) {
            number();
            if (bytes[at++] == V128) return true;
          }
          at = body;
        }
      }
      at = end;
    }
    return false;
  };
  const validate = WebAssembly.validate;
  WebAssembly.validate = (source, ...rest) => !usesSimd(source) && validate(source, ...rest);
  const Module = WebAssembly.Module;
  WebAssembly.Module = function (source, ...rest) {
    if (usesSimd(source)) throw new WebAssembly.CompileError('no WebAssembly SIMD in this engine');
    return new Module(source, ...rest);
  };
  WebAssembly.Module.prototype = Module.prototype;
  for (const name of ['customSections', 'exports', 'imports']) WebAssembly.Module[name] = Module[name];
}
`;

// The page with the named hooks ahead of its own scripts.
export function withHooks(page, hooks) {
  const scripts = hooks.map((hook) => '<script>' + hook + '</script>').join('\n');
  return page.replace('<head>', '<head>\n' + scripts);
}

// The vertices of the frame last drawn, as base64 of x, y, z singles.
export const FRAME_VERTICES = `
const floats = [];
for (const upload of window.__frame.vertices) {
  for (const value of upload) floats.push(value);
}
const bytes = new Uint8Array(new Float32Array(floats).buffer);
let text = '';
for (let i = 0; i < bytes.length; i += 32768) {
  text += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
}
return btoa(text);
`;
