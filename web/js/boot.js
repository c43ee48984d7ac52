// Runs before the game modules so the shell can call LW.* at any moment;
// calls made before the game is up are remembered and replayed.
(function () {
  // Before the first paint, so that nothing is drawn under a Mac's title bar first.
  if (window.LW_PLATFORM === "mac") document.documentElement.dataset.platform = "mac";
  var early = { paused: false, commands: [] };
  window.LW = {
    appPaused: function () { early.paused = true; },
    appResumed: function () { early.paused = false; },
    cmd: function (word) { early.commands.push(word); },
    early: early,
  };
})();
