// Runs before the game modules so the shell can call LW.* at any moment;
// calls made before the game is up are remembered and replayed.
(function () {
  var early = { paused: false, commands: [] };
  window.LW = {
    appPaused: function () { early.paused = true; },
    appResumed: function () { early.paused = false; },
    cmd: function (word) { early.commands.push(word); },
    early: early,
  };
})();
