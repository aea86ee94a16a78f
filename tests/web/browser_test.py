#!/usr/bin/python3
"""The web page in a real headless Chromium.

Served over HTTP: the disc is drawn and turns; space pauses it (identical
shots, no frame); the arrows and a left drag redraw the paused picture; 30 Up
then 30 Down give back the same picture exactly; two spaces at once leave one
chain of idle timers; keys the program does not read keep their browser
action, and every key does after Esc; the wheel over the canvas is the
browser's; Esc stops everything (no frame and no tick after it) and the page
says so. A stray script error leaves the program drawing and taking its keys,
with nothing said on the page; a lost WebGL context is told and draws no more.

Paused at tick 0 from the start: the vertices the page hands WebGL, frame by
frame, against the digest table (the first frame, then the frames after 1,000
presses of Right and 1,200 of Left), the modelview matrix of the first frame;
then 20,000 more presses of Right draw a frame of millions of vertices. Again:
a left drag turns the view one degree per pixel in one move or in several;
each on-screen control does what its key does and leaves the focus on the
canvas, a held one repeats, one reached with Tab takes space and Enter as its
own press; keys in the output box are not the program's, and a click on the
canvas gives it the focus. On a phone's screen with touch: no side scroll, the
canvas's pixels are its box times the device pixel ratio, a finger drags as
the left button does without scrolling the page, a second finger does not
turn the disc, and a finger elsewhere scrolls.

Opened from disk: the page draws the disc; in a browser without WebGL it
says that it needs WebGL.

In every phase the browser console holds nothing but Emscripten's notices.
Leaves browser-desktop.png and browser-phone.png in BUILD_WEB_DIR.

Usage: browser_test.py BUILD_WEB_DIR NODE. Exits 77 when Chromium is missing.
"""
import base64
import functools
import http.server
import io
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.chrome.service import Service

# Counts frames (clears of the WebGL canvas) and ticks (GLUT's idle timer
# firing) from the page's first script on. While window.__capture is set, it
# also keeps what the frame being drawn hands WebGL: every vertex uploaded
# (x, y, z of the emulation's x, y, z, w) and every matrix.
COUNTERS = """
window.__frames = 0;
window.__timers = 0;
window.__capture = false;
window.__frame = {vertices: [], count: 0, matrices: [], start: 0, end: 0};
for (const type of [WebGLRenderingContext, WebGL2RenderingContext]) {
  const clear = type.prototype.clear;
  type.prototype.clear = function (mask) {
    window.__frames++;
    window.__frame = {vertices: [], count: 0, matrices: [], start: performance.now(), end: 0};
    return clear.call(this, mask);
  };
  const bufferSubData = type.prototype.bufferSubData;
  type.prototype.bufferSubData = function (target, offset, data, ...rest) {
    if (target === this.ARRAY_BUFFER && data instanceof Float32Array) {
      window.__frame.count += data.length / 4;
      if (window.__capture) {
        window.__frame.vertices.push(data.slice());
      }
    }
    return bufferSubData.call(this, target, offset, data, ...rest);
  };
  const uniformMatrix4fv = type.prototype.uniformMatrix4fv;
  type.prototype.uniformMatrix4fv = function (location, transpose, value, ...rest) {
    window.__frame.matrices.push(Array.from(value));
    return uniformMatrix4fv.call(this, location, transpose, value, ...rest);
  };
  const drawArrays = type.prototype.drawArrays;
  type.prototype.drawArrays = function (...args) {
    const result = drawArrays.apply(this, args);
    window.__frame.end = performance.now();
    return result;
  };
}
// Timers pending, and the most pending at once since __mostPending was last
// set: each live chain of GLUT's idle timer keeps exactly one pending.
const pending = new Set();
window.__pending = () => pending.size;
window.__mostPending = 0;
const setTimeoutBefore = window.setTimeout;
window.setTimeout = function (callback, delay, ...rest) {
  const id = setTimeoutBefore(function () {
    pending.delete(id);
    window.__timers++;
    return callback.apply(this, arguments);
  }, delay, ...rest);
  pending.add(id);
  window.__mostPending = Math.max(window.__mostPending, pending.size);
  return id;
};
const clearTimeoutBefore = window.clearTimeout;
window.clearTimeout = function (id) {
  pending.delete(id);
  return clearTimeoutBefore(id);
};
// A key as the browser delivers it; returns whether something cancelled it.
window.__press = function (keyCode, times) {
  let cancelled = false;
  for (let i = 0; i < (times || 1); i++) {
    const event = new KeyboardEvent('keydown', {keyCode: keyCode, bubbles: true, cancelable: true});
    document.getElementById('canvas').dispatchEvent(event);
    cancelled = cancelled || event.defaultPrevented;
  }
  return cancelled;
};
"""

# Pauses the program before its first idle call, so every frame is at tick 0:
# space, pressed right after main has run, is seen before GLUT's first timer.
PAUSE_AT_START = """
window.__capture = true;
let pageModule;
Object.defineProperty(window, 'Module', {
  configurable: true,
  get() { return pageModule; },
  set(value) {
    // The page sets Module, then Emscripten sets it again to itself.
    if (value && !value.__pausedAtStart) {
      value.__pausedAtStart = true;
      value.postRun = [].concat(value.postRun || [], [() => window.__press(32)]);
    }
    pageModule = value;
  },
});
"""

# A browser without WebGL.
NO_WEBGL = """
const getContext = HTMLCanvasElement.prototype.getContext;
HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
  return /webgl/.test(type) ? null : getContext.call(this, type, ...rest);
};
"""

# The vertices of the frame last drawn, as base64 of x, y, z singles.
FRAME_VERTICES = """
const triples = [];
for (const upload of window.__frame.vertices) {
  for (let i = 0; i + 3 < upload.length; i += 4) {
    triples.push(upload[i], upload[i + 1], upload[i + 2]);
  }
}
const bytes = new Uint8Array(new Float32Array(triples).buffer);
let text = '';
for (let i = 0; i < bytes.length; i += 32768) {
  text += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
}
return btoa(text);
"""

# What Emscripten itself logs: its warnings about the GL emulation at start,
# and the exception by which its exit unwinds the page's stack. Anything else
# in the console is a fault.
EMSCRIPTEN_NOTICES = ("WARNING: using emscripten GL emulation.",
                      "WARNING: using emscripten GL immediate mode emulation.",
                      "Uncaught ExitStatus: Program terminated with exit(0)")


NO_WEBGL_TEXT = "this browser could not give the page WebGL"
LOST_CONTEXT_TEXT = "took the page's WebGL context away"


def fail(message):
    print(message)
    sys.exit(1)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def wait_for(seconds, condition, what):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            fail("timed out waiting for: " + what)
        time.sleep(0.05)


def main():
    folder, node = sys.argv[1], sys.argv[2]
    chromium = shutil.which("chromium")
    if not chromium or not shutil.which("chromedriver"):
        print("SKIPPED: Chromium or its driver is not installed")
        sys.exit(77)
    server = serve(folder)
    address = "http://127.0.0.1:%d/tarvenil.html" % server.server_port
    profile = tempfile.mkdtemp(prefix="tarvenil-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for flag in ("--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--disable-background-networking", "--disable-component-update", "--no-first-run",
                 "--disable-sync", "--window-size=800,600", "--user-data-dir=" + profile):
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(executable_path=shutil.which("chromedriver")),
                              options=options)
    try:
        counters = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": COUNTERS})
        driver.get(address)
        check_page(driver)
        check_console(driver, "the controls")

        driver.get(address)
        check_failures(driver)

        table = Table(folder, node)
        pause = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PAUSE_AT_START})
        driver.get(address)
        check_frames(driver, table)
        check_console(driver, "the frames")

        driver.get(address)
        wait_for(30, lambda: driver.execute_script("return window.__frames") >= 1, "the first frame")
        save_screenshot(driver, os.path.join(folder, "browser-desktop.png"))
        check_pointer(driver)
        check_controls(driver, table)
        check_console(driver, "the pointer and the on-screen controls")

        check_phone(driver, address, folder)
        check_console(driver, "the phone")
        driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", pause)

        check_from_disk(driver, folder)
        driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", counters)
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


def lit(png):
    """The share of lit pixels in a screenshot, and the image."""
    image = Image.open(io.BytesIO(png)).convert("L")
    pixels = list(image.getdata())
    return sum(p > 127 for p in pixels) / len(pixels), image


def lit_region(image, left, top, right, bottom):
    width, height = image.size
    region = image.crop((int(left * width), int(top * height), int(right * width), int(bottom * height)))
    pixels = list(region.getdata())
    return sum(p > 127 for p in pixels) / len(pixels)


def check_disc(canvas):
    """Fails unless the canvas shows a disc: lit, and brightest in its centre."""
    whole, image = lit(canvas.screenshot_as_png)
    centre = lit_region(image, 0.33, 0.33, 0.67, 0.67)
    if not (whole > 0.02 and centre > 1.5 * whole):
        fail("no disc: lit %.1f%% of the canvas, %.1f%% of its centre" % (100 * whole, 100 * centre))
    return whole, centre


def check_console(driver, phase):
    log = driver.get_log("browser")
    noise = [entry["message"] for entry in log
             if not any(notice in entry["message"] for notice in EMSCRIPTEN_NOTICES)]
    if noise:
        fail("after %s the console holds: %s" % (phase, noise))
    print("after %s the console holds only Emscripten's notices (%d lines)" % (phase, len(log)))


def check_page(driver):
    canvas = driver.find_element(By.ID, "canvas")
    frames = lambda: driver.execute_script("return window.__frames")
    timers = lambda: driver.execute_script("return window.__timers")
    press = lambda code: driver.execute_script("return window.__press(arguments[0])", code)
    shot = lambda: canvas.screenshot_as_png

    if driver.title != "Tarvenil":
        fail("page title %r" % driver.title)
    if driver.switch_to.active_element != canvas:
        fail("the canvas does not have the keyboard focus")
    wait_for(30, lambda: frames() > 10, "frames")
    whole, centre = check_disc(canvas)
    first = shot()
    wait_for(10, lambda: shot() != first, "the galaxy to turn")
    print("disc drawn (lit %.1f%%, centre %.1f%%) and turning" % (100 * whole, 100 * centre))

    # Two spaces in one go (well within GLUT's 4 ms) must leave one clock:
    # one chain of idle timers, so never two timers pending at once.
    driver.execute_script("window.__press(32); window.__press(32); window.__mostPending = window.__pending();")
    ticked = timers()
    wait_for(30, lambda: timers() > ticked + 100, "100 ticks after two spaces")
    chains = driver.execute_script("return window.__mostPending")
    if chains != 1:
        fail("two spaces at once: %d idle timers pending at once" % chains)
    print("two spaces at once: one chain of idle timers goes on")

    # Keys the program does not read keep what the browser does with them;
    # its own keys are cancelled, so the arrows and space do not scroll.
    kept = {"F5": 116, "F11": 122, "F12": 123, "Tab": 9, "Home": 36, "End": 35, "Page Up": 33,
            "Page Down": 34, "Backspace": 8, "Delete": 46, "a": 65}
    cancelled = [name for name, code in kept.items() if press(code)]
    if cancelled:
        fail("cancelled while the program runs: %s" % ", ".join(cancelled))
    if not all([press(code) for code in (37, 39, 38, 40)]):
        fail("an arrow key was left to the browser, which would scroll the page")
    print("keys the program does not read reach the browser; its arrows do not")

    # The wheel over the canvas is the browser's, and draws no warning.
    ActionChains(driver).scroll_from_origin(ScrollOrigin.from_element(canvas), 0, 40).perform()
    ActionChains(driver).scroll_from_origin(ScrollOrigin.from_element(canvas), 0, -40).perform()

    keys = ActionChains(driver)
    keys.send_keys(" ").perform()
    time.sleep(0.5)
    paused_frames = frames()
    paused = shot()
    time.sleep(1.5)
    if frames() != paused_frames:
        fail("%d frames drawn while paused" % (frames() - paused_frames))
    if shot() != paused:
        fail("the picture changed while paused")
    print("paused: identical shots, no frame in 1.5 s")

    for key in (Keys.ARROW_UP, Keys.ARROW_DOWN, Keys.ARROW_LEFT, Keys.ARROW_RIGHT):
        before = shot()
        ActionChains(driver).send_keys(key * 5).perform()
        wait_for(10, lambda: shot() != before, "a change of the paused picture after %r" % key)
    ActionChains(driver).send_keys(Keys.ARROW_RIGHT * 5 + Keys.ARROW_LEFT * 5).perform()
    before = shot()
    ActionChains(driver).move_to_element_with_offset(canvas, 0, -60).click_and_hold() \
        .move_by_offset(0, 40).move_by_offset(0, 50).release().perform()
    wait_for(10, lambda: shot() != before, "a change of the paused picture after a left drag")
    print("the arrows and a left drag redraw the paused galaxy")

    time.sleep(0.5)
    before = shot()
    ActionChains(driver).send_keys(Keys.ARROW_UP * 30).perform()
    wait_for(10, lambda: shot() != before, "Up to zoom out")
    ActionChains(driver).send_keys(Keys.ARROW_DOWN * 30).perform()
    wait_for(10, lambda: shot() == before, "30 Down to give back the picture before 30 Up")
    print("30 Up then 30 Down give back the same picture")

    ActionChains(driver).send_keys(" ").perform()
    wait_for(10, lambda: frames() > paused_frames + 20, "space to resume")
    ActionChains(driver).send_keys(Keys.ESCAPE).perform()
    status = driver.find_element(By.ID, "status")
    wait_for(10, lambda: "ended" in status.text, "the page to say the program ended")
    time.sleep(0.3)
    ended_frames, ended_timers = frames(), timers()
    time.sleep(1.5)
    if frames() != ended_frames or timers() != ended_timers:
        fail("after Esc: %d frames and %d ticks more" % (frames() - ended_frames, timers() - ended_timers))
    print("Esc: '%s'; no frame and no tick after it" % status.text)
    cancelled = [name for name, code in list(kept.items()) + [("Left", 37), ("space", 32)] if press(code)]
    if cancelled:
        fail("cancelled after Esc: %s" % ", ".join(cancelled))
    print("after Esc every key reaches the browser")


def check_failures(driver):
    """A stray script error leaves the program running with its keys, and
    says nothing on the page; a lost WebGL context says so and draws no more."""
    frames = lambda: driver.execute_script("return window.__frames")
    status = driver.find_element(By.ID, "status")
    wait_for(30, lambda: frames() > 10, "frames")
    driver.execute_script("setTimeout(() => { throw new Error('a stray script error'); });"
                          "Promise.reject(new Error('a stray rejection'));")
    stray = frames()
    wait_for(10, lambda: frames() > stray + 30, "frames after a stray script error")
    if status.text:
        fail("after a stray script error the page says '%s'" % status.text)
    if not driver.execute_script("return window.__press(39)"):
        fail("after a stray script error the program no longer takes Right")
    log = [entry["message"] for entry in driver.get_log("browser")]
    if not any("a stray script error" in line for line in log):
        fail("the stray script error is not in the console: %s" % log)
    print("a stray script error goes to the console; the program draws on and takes its keys")

    driver.execute_script("Module.ctx.getExtension('WEBGL_lose_context').loseContext()")
    wait_for(10, lambda: LOST_CONTEXT_TEXT in status.text, "the page to say the context was lost")
    time.sleep(0.3)
    lost = frames()
    time.sleep(1.5)
    if frames() != lost:
        fail("%d frames drawn after the context was lost" % (frames() - lost))
    if driver.execute_script("return window.__press(39)"):
        fail("after the context was lost the program still takes Right")
    print("a lost context: '%s'; no frame after it" % status.text)


def modelview(zoom=1.0, rotation_x=0.0, rotation_y=0.0):
    """The modelview matrix the display handler builds, column-major: 6 units
    in front of the eye, scaled, turned about X and then about Y."""
    cx, sx = math.cos(math.radians(rotation_x)), math.sin(math.radians(rotation_x))
    cy, sy = math.cos(math.radians(rotation_y)), math.sin(math.radians(rotation_y))
    columns = [(cy, sx * sy, -cx * sy), (0, cx, sx), (sy, -sx * cy, cx * cy)]
    return [value for column in columns for value in [zoom * v for v in column] + [0]] + [0, 0, -6, 1]


def wait_for_view(driver, what, **view):
    """Waits until the last frame drawn was drawn under the given view."""
    expected = modelview(**view)
    close = lambda matrix: all(abs(a - b) < 1e-5 for a, b in zip(matrix, expected))
    last = lambda: driver.execute_script("return window.__frame.matrices")
    wait_for(10, lambda: any(close(m) for m in last()), "%s to give the view %s; the last frame's: %s"
             % (what, view, last()))
    print("%s: the view %s" % (what, view))


def single(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def check_pointer(driver):
    """A left drag turns the disc one degree per pixel however many moves it
    takes, pixels of the page (CSS), whatever the screen's density."""
    canvas = driver.find_element(By.ID, "canvas")
    ActionChains(driver, duration=0).move_to_element_with_offset(canvas, 0, -60).click_and_hold() \
        .move_by_offset(0, 90).release().perform()
    wait_for_view(driver, "a drag 90 px down in one move", rotation_x=90)
    drag = ActionChains(driver, duration=0).move_to_element_with_offset(canvas, -40, 30).click_and_hold()
    for _ in range(9):
        drag.move_by_offset(3, -10)
    drag.release().perform()
    wait_for_view(driver, "then 90 px up and 27 px right in nine moves", rotation_y=27)
    drag = ActionChains(driver, duration=0).move_to_element_with_offset(canvas, 0, 0).click_and_hold() \
        .move_by_offset(-27, 0).release()
    drag.perform()
    wait_for_view(driver, "and 27 px back left", rotation_y=0)


def check_controls(driver, table):
    """Each on-screen control does what its key does, and leaves the focus on
    the canvas; reached with Tab, it takes space and Enter as its own press;
    the program takes no key while another element that uses keys has the
    focus, and clicking the canvas gives it the focus back."""
    canvas = driver.find_element(By.ID, "canvas")
    output = driver.find_element(By.ID, "output")
    frames = lambda: driver.execute_script("return window.__frames")
    button = lambda label: driver.find_element(By.XPATH, "//button[text()='%s']" % label)

    def click(label):
        ActionChains(driver).click(button(label)).perform()
        if driver.switch_to.active_element != canvas:
            fail("a click on %s took the focus from the canvas" % label)

    def no_frame_after(action, what):
        time.sleep(0.3)
        before = frames()
        action()
        time.sleep(1.0)
        if frames() != before:
            fail("%s drew %d frames" % (what, frames() - before))

    # The table holds the frames after 1,000 presses of Right, then 1,200 of
    # Left: one of each comes from its control.
    click("Faster")
    driver.execute_script("window.__press(39, 999)")
    expect_frame(driver, table, 1000, 0, "Faster and 999 presses of Right")
    click("Slower")
    driver.execute_script("window.__press(37, 1199)")
    expect_frame(driver, table, 1000, 1200, "then Slower and 1,199 presses of Left")
    click("Zoom in")
    zoom_in = single(1 / single(0.99))
    wait_for_view(driver, "then Zoom in", zoom=zoom_in)
    click("Zoom out")
    wait_for_view(driver, "then Zoom out", zoom=single(zoom_in * single(0.99)))

    canvas.click()
    ActionChains(driver).send_keys(Keys.TAB).perform()
    if driver.switch_to.active_element != button("Slower"):
        fail("Tab from the canvas does not reach the first control")
    # Paused, a press draws one frame; a space that reached the program
    # would start the clock.
    for key, name in ((Keys.SPACE, "space"), (Keys.ENTER, "Enter")):
        before = frames()
        ActionChains(driver).send_keys(key).perform()
        wait_for(10, lambda: frames() > before, "%s on the focused Slower to press it" % name)
        no_frame_after(lambda: None, "%s on the focused Slower" % name)
    print("reached with Tab, a control takes space and Enter as its own press")

    output.click()
    no_frame_after(lambda: ActionChains(driver).send_keys(Keys.ARROW_DOWN).perform(), "Down in the output box")
    canvas.click()
    if driver.switch_to.active_element != canvas:
        fail("a click on the canvas does not give it the focus")
    before = frames()
    ActionChains(driver).send_keys(Keys.ARROW_DOWN).perform()
    wait_for(10, lambda: frames() > before, "Down to zoom once the canvas has the focus")
    print("keys go to the canvas, not to the output box or a focused control")

    before = frames()
    ActionChains(driver).click_and_hold(button("Zoom in")).perform()
    wait_for(10, lambda: frames() > before + 5, "a held Zoom in to repeat")
    ActionChains(driver).release().perform()
    click("Pause / resume")
    wait_for(10, lambda: frames() > before + 30, "Pause / resume to start the clock")
    click("Pause / resume")
    no_frame_after(lambda: None, "the clock paused again")
    print("a held control repeats; Pause / resume starts and stops the clock")


def check_phone(driver, address, folder):
    """On a phone's screen with touch: the page fits its width, the canvas's
    pixels are the screen's, a finger drags as the left button does and does
    not scroll the page (a finger elsewhere does), and a second finger does
    not turn the disc."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    try:
        driver.get(address)
        wait_for(30, lambda: driver.execute_script("return window.__frames") >= 1, "the first frame")
        layout = driver.execute_script("""
            const canvas = document.getElementById('canvas'), box = canvas.getBoundingClientRect();
            const page = document.documentElement;
            return {layout: page.clientWidth, scroll: page.scrollWidth, css: [box.width, box.height],
                    pixels: [canvas.width, canvas.height], ratio: devicePixelRatio}""")
        if layout["layout"] != 390 or layout["scroll"] > layout["layout"]:
            fail("at 390 px the page is laid out %d px wide and scrolls to %d" % (layout["layout"], layout["scroll"]))
        wanted = [round(side * layout["ratio"]) for side in layout["css"]]
        if layout["pixels"] != wanted:
            fail("the canvas has %s pixels for a box of %s CSS px at ratio %s"
                 % (layout["pixels"], layout["css"], layout["ratio"]))
        print("a phone's screen: the page is 390 px wide with no side scroll; the canvas, %gx%g CSS px, has %dx%d"
              " pixels" % tuple(layout["css"] + layout["pixels"]))
        save_screenshot(driver, os.path.join(folder, "browser-phone.png"))

        driver.execute_script("document.body.style.paddingBottom = '2000px'")
        left, top, width, height = driver.execute_script(
            "const box = document.getElementById('canvas').getBoundingClientRect();"
            " return [box.left, box.top, box.width, box.height]")
        x, y = left + width / 2, top + height / 2

        def touch(kind, *points):
            driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind,
                                   "touchPoints": [{"x": px, "y": py, "id": n} for n, (px, py) in enumerate(points)]})

        def swipe(start_x, start_y, steps, step_x, step_y):
            touch("touchStart", (start_x, start_y))
            for i in range(1, steps + 1):
                touch("touchMove", (start_x + i * step_x, start_y + i * step_y))
            touch("touchEnd")

        swipe(x, y + 45, 1, 0, -90)
        wait_for_view(driver, "a finger 90 px up the canvas in one move", rotation_x=-90)
        swipe(x, y + 45, 9, 0, -10)
        wait_for_view(driver, "and again in nine moves", rotation_x=-180)
        scrolled = driver.execute_script("return scrollY")
        if scrolled:
            fail("a finger on the canvas scrolled the page by %s px" % scrolled)
        touch("touchStart", (x, y))
        touch("touchStart", (x, y), (x + 20, y))
        for i in range(1, 6):
            touch("touchMove", (x, y + 10 * i), (x + 20 + 10 * i, y - 10 * i))
        touch("touchEnd")
        swipe(x, y, 1, 0, 10)
        wait_for_view(driver, "two fingers, then one 10 px down", rotation_x=-170)
        swipe(x, top + height + 200, 9, 0, -10)
        wait_for(10, lambda: driver.execute_script("return scrollY") > 0, "a finger below the canvas to scroll")
        print("a finger turns the disc and not the page; two do not turn it; elsewhere a finger scrolls")
    finally:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def save_screenshot(driver, path):
    with open(path, "wb") as file:
        file.write(driver.get_screenshot_as_png())


def expect_frame(driver, table, right, left, what):
    """Waits until the frame last drawn is the table's at tick 0 after RIGHT
    presses of Right and then LEFT of Left; fails with what it is after 60 s."""
    expected = table.row(right, left, 0)
    deadline = time.monotonic() + 60
    while (actual := table.digest(base64.b64decode(driver.execute_script(FRAME_VERTICES)))) != expected:
        if time.monotonic() > deadline:
            fail("%s: the page drew '%s', the table says '%s'" % (what, actual, expected))
        time.sleep(0.05)
    print("%s: %s vertices, as the table says" % (what, expected.split()[0]))


class Table:
    """The digest table's rows, and digests of what the page drew, both by the
    project's own programs under Node."""

    def __init__(self, folder, node):
        self.folder, self.node = folder, node

    def run(self, program, *args):
        command = [self.node, "--no-experimental-fetch", os.path.join(self.folder, "tests", program + ".js")]
        done = subprocess.run(command + [str(a) for a in args], capture_output=True, text=True)
        if done.returncode != 0:
            fail("%s %s: %s" % (program, " ".join(map(str, args)), done.stderr.strip()))
        return done.stdout.strip()

    def row(self, right, left, tick):
        return self.run("frame_digest_row", right, left, tick) + " 0"

    def digest(self, vertices):
        with tempfile.NamedTemporaryFile(suffix=".bin") as file:
            file.write(vertices)
            file.flush()
            return self.run("digest_vertices", file.name)


# The modelview matrix at the initial scene state: 6 units in front of the
# eye, zoom 1, no rotation (column-major, as WebGL takes it).
INITIAL_MODELVIEW = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -6, 1]


def check_frames(driver, table):
    canvas = driver.find_element(By.ID, "canvas")
    frames = lambda: driver.execute_script("return window.__frames")

    def press_and_draw(code, times):
        before = frames()
        driver.execute_script("window.__press(arguments[0], arguments[1])", code, times)
        wait_for(60, lambda: frames() > before, "a frame after %d presses" % times)

    wait_for(30, lambda: frames() >= 1, "the first frame")
    time.sleep(0.5)
    if frames() != 1:
        fail("%d frames drawn while paused from the start" % frames())
    expect_frame(driver, table, 0, 0, "first frame, tick 0")
    matrices = driver.execute_script("return window.__frame.matrices")
    if INITIAL_MODELVIEW not in matrices:
        fail("first frame's matrices: %s" % matrices)
    press_and_draw(39, 1000)
    expect_frame(driver, table, 1000, 0, "after 1,000 presses of Right")
    check_disc(canvas)
    press_and_draw(37, 1200)
    expect_frame(driver, table, 1000, 1200, "then 1,200 of Left")

    # Far past it: 20,000 presses of Right from the start, all told.
    driver.execute_script("window.__capture = false")
    press_and_draw(39, 20200)
    whole = lit(canvas.screenshot_as_png)[0]
    if whole < 0.5:
        fail("the frame after 20,000 presses of Right is not drawn: lit %.1f%%" % (100 * whole))
    took, vertices, memory = driver.execute_script(
        "return [window.__frame.end - window.__frame.start, window.__frame.count,"
        " [performance.memory.usedJSHeapSize, wasmMemory.buffer.byteLength]]")
    # Streaks of many turns each: the disc is a white blaze.
    print("after 20,000 presses of Right in all: a frame of %d vertices drawn in %.0f ms (lit %.1f%%);"
          " JavaScript heap %.1f MB, program memory %.1f MB"
          % (vertices, took, 100 * whole, memory[0] / 2**20, memory[1] / 2**20))


def check_from_disk(driver, folder):
    """The page opened as a file, as from an unpacked zip; and, in a browser
    without WebGL, the page says why it cannot run."""
    page = "file://" + os.path.abspath(os.path.join(folder, "tarvenil.html"))
    driver.get(page)
    canvas = driver.find_element(By.ID, "canvas")
    wait_for(30, lambda: driver.execute_script("return window.__frames") > 10, "frames from disk")
    check_disc(canvas)
    print("opened from disk: the disc is drawn")
    check_console(driver, "the page opened from disk")

    no_webgl = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": NO_WEBGL})
    driver.get(page)
    status = driver.find_element(By.ID, "status")
    wait_for(10, lambda: NO_WEBGL_TEXT in status.text, "the page to say that it needs WebGL")
    print("without WebGL the page says: '%s'" % status.text)
    driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", no_webgl)
    driver.get_log("browser")  # the failure's own lines are expected there


if __name__ == "__main__":
    main()
