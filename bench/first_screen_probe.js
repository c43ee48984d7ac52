// Put into a copy of the game by bench_first_screen, never shipped: hands the
// page's own marks over as a save once they are all in (or after a bound),
// with a static copy of the home screen as it stood at its first frame.
(function () {
  const WANTED = ["lumo:home-screen-frame", "lumo:renderer-upgraded", "lumo:music-started"];
  const BOUND_MS = 15000;
  let staticCopy = null;
  // The engine's own milestones beside the page's, so that the distance has names on both sides.
  document.fonts.ready.then(() => performance.mark("engine:fonts-ready"));
  try {
    new PerformanceObserver((list) => list.getEntries().forEach((entry) => performance.mark(`engine:${entry.name}`))).observe({ type: "paint", buffered: true });
  } catch {
    // An engine without paint timing reports the page's marks alone.
  }

  const marks = () => Object.fromEntries(performance.getEntriesByType("mark").map((m) => [m.name, m.startTime]));

  function copyOfThePage() {
    const root = document.documentElement.cloneNode(true);
    for (const script of root.querySelectorAll("script, link[rel=modulepreload]")) script.remove();
    return "<!doctype html>\n" + root.outerHTML;
  }

  const timer = setInterval(() => {
    const now = marks();
    // A game without the marks keeps its times on window.LWTiming.
    const homeDrawn = "lumo:home-screen-frame" in now || window.LWTiming?.interactive != null;
    if (homeDrawn && staticCopy === null) staticCopy = copyOfThePage();
    if (!WANTED.every((name) => name in now) && performance.now() < BOUND_MS) return;
    clearInterval(timer);
    const marked = Object.keys(now).some((name) => name.startsWith("lumo:"));
    const report = { firstScreenProbe: true, marks: now, timing: marked ? null : window.LWTiming ?? null, staticCopy };
    window.webkit.messageHandlers.lumo.postMessage({ op: "save", data: JSON.stringify(report) });
  }, 20);
})();
