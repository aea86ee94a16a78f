#!/usr/bin/python3
"""The web page in a real headless Chromium: the disc is drawn and turns;
space pauses it (identical shots, no frame); the arrows and a left drag
redraw the paused picture; 30 Up then 30 Down give back the same picture
exactly; Esc stops everything (no frame and no tick after it) and the page
says so; the browser console holds nothing but Emscripten's notices.

Usage: browser_test.py BUILD_WEB_DIR. Exits 77 when Chromium is missing.
"""
import functools
import http.server
import io
import shutil
import sys
import tempfile
import threading
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.chrome.service import Service

# Counts frames (clears of the WebGL canvas) and ticks (GLUT's idle timer
# firing) from the page's first script on.
COUNTERS = """
window.__frames = 0;
window.__timers = 0;
for (const type of [WebGLRenderingContext, WebGL2RenderingContext]) {
  const clear = type.prototype.clear;
  type.prototype.clear = function (mask) { window.__frames++; return clear.call(this, mask); };
}
const setTimeoutBefore = window.setTimeout;
window.setTimeout = function (callback, delay, ...rest) {
  return setTimeoutBefore(function () { window.__timers++; return callback.apply(this, arguments); },
                          delay, ...rest);
};
"""

# What Emscripten itself logs: its warnings about the GL emulation at start,
# and the exception by which its exit unwinds the page's stack. Anything else
# in the console is a fault.
EMSCRIPTEN_NOTICES = ("WARNING: using emscripten GL emulation.",
                      "WARNING: using emscripten GL immediate mode emulation.",
                      "Uncaught ExitStatus: Program terminated with exit(0)")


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
    folder = sys.argv[1]
    chromium = shutil.which("chromium")
    if not chromium or not shutil.which("chromedriver"):
        print("SKIPPED: Chromium or its driver is not installed")
        sys.exit(77)
    server = serve(folder)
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
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": COUNTERS})
        driver.get("http://127.0.0.1:%d/tarvenil.html" % server.server_port)
        check_page(driver)
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


def check_page(driver):
    canvas = driver.find_element(By.ID, "canvas")
    frames = lambda: driver.execute_script("return window.__frames")
    timers = lambda: driver.execute_script("return window.__timers")
    shot = lambda: canvas.screenshot_as_png

    def lit(png):
        image = Image.open(io.BytesIO(png)).convert("L")
        pixels = list(image.getdata())
        return sum(p > 127 for p in pixels) / len(pixels), image

    if driver.title != "Tarvenil":
        fail("page title %r" % driver.title)
    if driver.switch_to.active_element != canvas:
        fail("the canvas does not have the keyboard focus")
    wait_for(30, lambda: frames() > 10, "frames")
    whole, image = lit(shot())
    centre = lit_region(image, 0.33, 0.33, 0.67, 0.67)
    if not (whole > 0.02 and centre > 1.5 * whole):
        fail("no disc: lit %.1f%% of the canvas, %.1f%% of its centre" % (100 * whole, 100 * centre))
    first = shot()
    wait_for(10, lambda: shot() != first, "the galaxy to turn")
    print("disc drawn (lit %.1f%%, centre %.1f%%) and turning" % (100 * whole, 100 * centre))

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

    log = driver.get_log("browser")
    noise = [entry["message"] for entry in log
             if not any(notice in entry["message"] for notice in EMSCRIPTEN_NOTICES)]
    if noise:
        fail("the console holds: %s" % noise)
    print("the console holds only Emscripten's notices (%d lines)" % len(log))


def lit_region(image, left, top, right, bottom):
    width, height = image.size
    region = image.crop((int(left * width), int(top * height), int(right * width), int(bottom * height)))
    pixels = list(region.getdata())
    return sum(p > 127 for p in pixels) / len(pixels)


if __name__ == "__main__":
    main()
